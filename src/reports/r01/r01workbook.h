#pragma once

#include "reports/r01/r01statements.h"

#include <QList>
#include <QString>

namespace r01 {

class R01Run;

// A column of the sheet "Relatório": a report field under its heading.
struct WorkbookColumn
{
    ReportField field;
    QString heading;
};

// The columns of the sheet "Relatório": the columns the page prints, left to right under
// the page's headings, then the other report fields under their own headings.
QList<WorkbookColumn> workbookColumns();

// The report as an XLSX workbook, for a person to read. The sheet "Relatório" holds the
// report rows in workbookColumns() (a bold header row, frozen and filtered; counts, codes
// and the lot's number as numbers, moments as date-time cells, texts as texts, a text
// left blank as an empty cell); the sheet "Legendas" holds the destinations legend, with
// a last row "Total", and the reasons legend, each under its title and a header row. The
// file is written in full or not at all
// (outputs::OutputFileError otherwise; the destination then keeps what it held).
class R01Workbook
{
public:
    // Both sheets, of the run's rows and legends.
    static void writeReport(const R01Run &run, const QString &path);
    // The sheet "Legendas" alone, of the run's legends.
    static void writeLegends(const R01Run &run, const QString &path);
};

} // namespace r01
