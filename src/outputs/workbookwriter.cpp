#include "outputs/workbookwriter.h"

#include "outputs/messages.h"
#include "outputs/outputfileerror.h"
#include "outputs/systemio.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

namespace outputs {

namespace {

// A column's width in character units: its longest line and a little room, within
// limits that keep a long text from making a column wider than a screen.
constexpr int MinimumWidthChars = 6;
constexpr int MaximumWidthChars = 80;
constexpr int PaddingChars = 2;

int longestLine(const QString &text)
{
    int longest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        longest = std::max(longest, int(line.size()));
    return longest;
}

} // namespace

WorkbookWriter::WorkbookWriter(const QString &path)
    : m_file(path)
{
    const QByteArray name = QFile::encodeName(m_file.writePath());
    m_book = workbook_new(name.constData());
    if (!m_book)
        throw OutputFileError(m_file.targetPath(), Messages::tr("the workbook could not be started"));
    m_bold = workbook_add_format(m_book);
    format_set_bold(m_bold);
    m_wrapped = workbook_add_format(m_book);
    format_set_text_wrap(m_wrapped);
    format_set_align(m_wrapped, LXW_ALIGN_VERTICAL_TOP);
    m_dateTime = workbook_add_format(m_book);
    format_set_num_format(m_dateTime, "dd/mm/yyyy hh:mm");
    m_date = workbook_add_format(m_book);
    format_set_num_format(m_date, "dd/mm/yyyy");
}

WorkbookWriter::~WorkbookWriter()
{
    // Without a commit the book is closed into the temporary file, which then goes.
    if (m_book)
        workbook_close(m_book);
}

void WorkbookWriter::check(int error, const QString &what)
{
    if (error != LXW_NO_ERROR)
        throw OutputFileError(m_file.targetPath(), QStringLiteral("%1: %2").arg(what, QString::fromUtf8(lxw_strerror(lxw_error(error)))));
}

WorkbookWriter::SheetState &WorkbookWriter::current()
{
    if (m_sheets.isEmpty())
        throw OutputFileError(m_file.targetPath(), Messages::tr("a cell was written before any sheet"));
    return m_sheets.last();
}

int WorkbookWriter::addSheet(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(m_book, utf8.constData());
    if (!sheet)
        throw OutputFileError(m_file.targetPath(), Messages::tr("the sheet \"%1\" could not be added").arg(name));
    m_sheets.append(SheetState{sheet, {}});
    return int(m_sheets.size()) - 1;
}

void WorkbookWriter::widen(int column, int chars)
{
    QList<int> &widths = current().widthsChars;
    if (widths.size() <= column)
        widths.resize(column + 1, 0);
    widths[column] = std::max(widths.at(column), chars);
}

void WorkbookWriter::writeText(int row, int column, const QString &text, bool bold)
{
    // The cell takes a C string: a NUL would end it there, and no cell may hold one.
    // The NUL alone is left out; the rest of the text stays.
    const QByteArray utf8 = QString(text).remove(QChar(0)).toUtf8();
    lxw_format *format = bold ? m_bold : (text.contains(QLatin1Char('\n')) ? m_wrapped : nullptr);
    check(worksheet_write_string(current().sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), format),
          Messages::tr("cell %1,%2").arg(row + 1).arg(column + 1));
    widen(column, longestLine(text));
}

void WorkbookWriter::writeNumber(int row, int column, double value)
{
    check(worksheet_write_number(current().sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr),
          Messages::tr("cell %1,%2").arg(row + 1).arg(column + 1));
    widen(column, int(QString::number(value, 'g', 15).size()));
}

void WorkbookWriter::writeDateTime(int row, int column, const QDateTime &moment, bool dateOnly)
{
    if (!moment.isValid())
        return;
    const QDate date = moment.date();
    const QTime time = moment.time();
    lxw_datetime cell{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
    check(worksheet_write_datetime(current().sheet, lxw_row_t(row), lxw_col_t(column), &cell, dateOnly ? m_date : m_dateTime),
          Messages::tr("cell %1,%2").arg(row + 1).arg(column + 1));
    // A fourth more than the characters shown: a date is all digits, and spreadsheet
    // programs whose default font draws digits wider than the width unit (Gnumeric's)
    // would show #### in a column only as wide as the text.
    widen(column, dateOnly ? 13 : 20);
}

void WorkbookWriter::freezeRows(int rows)
{
    worksheet_freeze_panes(current().sheet, lxw_row_t(rows), 0);
}

void WorkbookWriter::autoFilter(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    check(worksheet_autofilter(current().sheet, lxw_row_t(firstRow), lxw_col_t(firstColumn), lxw_row_t(lastRow), lxw_col_t(lastColumn)),
          Messages::tr("the filter"));
}

void WorkbookWriter::commit()
{
    if (!m_book)
        throw OutputFileError(m_file.targetPath(), Messages::tr("the workbook was already written"));
    for (const SheetState &state : std::as_const(m_sheets)) {
        for (int column = 0; column < state.widthsChars.size(); ++column) {
            const int chars = std::clamp(state.widthsChars.at(column) + PaddingChars, MinimumWidthChars, MaximumWidthChars);
            check(worksheet_set_column(state.sheet, lxw_col_t(column), lxw_col_t(column), chars, nullptr), Messages::tr("a column's width"));
        }
    }
    lxw_workbook *book = std::exchange(m_book, nullptr);
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int systemError = errno; // the file operation's reason, when one failed
    if (closed != LXW_NO_ERROR) {
        QString reason = QString::fromUtf8(lxw_strerror(closed));
        if (systemError != 0)
            reason += QStringLiteral(" (%1)").arg(systemErrorText(systemError));
        throw OutputFileError(m_file.targetPath(), Messages::tr("writing the workbook: %1").arg(reason));
    }
    m_file.commit();
}

} // namespace outputs
