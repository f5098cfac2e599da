#pragma once

#include "outputs/pathwriteroutputfile.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace outputs {

// An XLSX workbook written in full or not at all: the sheets are built in memory and
// commit() writes the workbook into a temporary file beside the destination, flushes
// it and renames it over the destination. Numbers are written as numbers, moments as
// date-time cells, texts as texts; each column is made as wide as its longest line.
// A workbook dropped without commit() leaves the destination as it was. Every failure
// is an OutputFileError with the reason.
class WorkbookWriter
{
public:
    explicit WorkbookWriter(const QString &path);
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;

    // Adds a sheet and makes it the one the writes below go to; returns its index.
    int addSheet(const QString &name);

    // Cells of the current sheet; rows and columns count from 0.
    void writeText(int row, int column, const QString &text, bool bold = false);
    void writeNumber(int row, int column, double value);
    // A moment as a date-time cell shown as dd/mm/yyyy hh:mm, or dd/mm/yyyy when
    // dateOnly. An invalid moment leaves the cell empty.
    void writeDateTime(int row, int column, const QDateTime &moment, bool dateOnly = false);

    // The rows above `rows` stay in view while the sheet scrolls.
    void freezeRows(int rows);
    // A filter on the columns of a header row and the rows below it.
    void autoFilter(int firstRow, int lastRow, int firstColumn, int lastColumn);

    void commit();

private:
    struct SheetState
    {
        lxw_worksheet *sheet = nullptr;
        QList<int> widthsChars; // the longest line of each column, in characters
    };

    void check(int error, const QString &what);
    void widen(int column, int chars);
    SheetState &current();

    PathWriterOutputFile m_file;
    lxw_workbook *m_book = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_format *m_wrapped = nullptr;
    lxw_format *m_dateTime = nullptr;
    lxw_format *m_date = nullptr;
    QList<SheetState> m_sheets;
};

} // namespace outputs
