#pragma once

#include <QString>

namespace r01 {

class R01Data;

// The report as an XLSX workbook. The sheet "Relatório" holds the report rows as
// `r01 rows` prints them (a header row of the field names, bold, frozen and filtered;
// numbers as numbers, moments as date-time cells, texts as texts); the sheet
// "Legendas" holds the destinations legend and the reasons legend, each under its
// title and a header row. The file is written in full or not at all
// (outputs::OutputFileError otherwise; the destination then keeps what it held).
class R01Workbook
{
public:
    // Both sheets: the report query must be open on the rows, both legends open.
    static void writeReport(R01Data &data, const QString &path);
    // The sheet "Legendas" alone: both legends open.
    static void writeLegends(R01Data &data, const QString &path);
};

} // namespace r01
