/*
 * Writes a run to a workbook: either a report sheet plus a legends sheet, or the legends sheet
 * alone. The report columns are the page layout's printed columns, followed by every report field
 * the page leaves out. Each cell is written by the field's workbook kind, not by the type the
 * engine returned. Null values and blank texts leave empty cells. Every sheet is added before the
 * writer is committed.
 */
#include "reports/r01/r01workbook.h"

#include "data/field.h"
#include "outputs/workbookwriter.h"
#include "reports/r01/layout.h"
#include "reports/r01/r01run.h"
#include "reports/r01/r01statements.h"

#include <QHash>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <stdexcept>

namespace r01 {

namespace {

const QString ReportSheet = QStringLiteral("Relatório");
const QString LegendsSheet = QStringLiteral("Legendas");

// Only these integer and floating types become number cells in a legend; a value of any other type
// is written as its text.
bool isNumeric(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A moment column whose every value falls on midnight holds days, shown without a time.
bool holdsDaysOnly(const engine::MemoryTable &rows, const QString &name)
{
    // A column that is empty, or holds only invalid moments, counts as days only. A single value
    // at 08:30 makes the whole column show times.
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QDateTime moment = data::toDateTime(rows.value(row, name));
        if (moment.isValid() && moment.time() != QTime(0, 0))
            return false;
    }
    return true;
}

// The sheet's columns: the report's printed columns under their headings on the page,
// then the fields the page does not print under their own headings.
QList<WorkbookColumn> workbookColumnsOf(const QList<Layout::Column> &printed)
{
    QList<WorkbookColumn> columns;
    QSet<QString> placed;
    for (const Layout::Column &column : printed) {
        // Printed columns are matched to report fields by name. A layout that names an unknown
        // field throws logic_error rather than dropping the column.
        const auto field = std::find_if(reportFields().cbegin(), reportFields().cend(), [&](const ReportField &f) { return f.name == column.field; });
        if (field == reportFields().cend())
            throw std::logic_error("The page prints a field that is not a report field: " + column.field.toStdString());
        columns << WorkbookColumn{*field, column.heading};
        placed.insert(column.field);
    }
    // Unprinted fields follow in reportFields() order, and each must have its own heading or
    // logic_error is thrown.
    for (const ReportField &field : reportFields()) {
        if (placed.contains(field.name))
            continue;
        if (field.heading.isEmpty())
            throw std::logic_error("A report field has no heading in the workbook: " + field.name.toStdString());
        columns << WorkbookColumn{field, field.heading};
    }
    return columns;
}

// A text left blank (the lot's texts stand on its middle row only, the others hold a
// single blank) is an empty cell.
bool isBlank(const QString &text)
{
    return text.isEmpty() || text == QLatin1String(" ");
}

void writeCell(outputs::WorkbookWriter &book, int line, int column, const data::Field &value, FieldKind kind, bool daysOnly)
{
    switch (kind) {
    case FieldKind::DateTime:
        book.writeDateTime(line, column, data::toDateTime(value.value()), daysOnly);
        break;
    case FieldKind::Number:
        book.writeNumber(line, column, value.asFloat());
        break;
    case FieldKind::Integer:
        // For SEQUENCIA, which is text in the rows but Integer in the workbook, " 12 " trims to 12
        // and becomes a number. "A1" stays text, and "" or " " leaves the cell empty.
        if (value.value().metaType().id() == QMetaType::QString) {
            const QString text = value.asString();
            bool whole = false;
            const qlonglong number = text.trimmed().toLongLong(&whole);
            if (whole)
                book.writeNumber(line, column, double(number));
            else if (!isBlank(text))
                book.writeText(line, column, text);
        } else {
            // A value that is not a string is written as a number through asInteger().
            book.writeNumber(line, column, double(value.asInteger()));
        }
        break;
    case FieldKind::Text:
        if (!isBlank(value.asString()))
            book.writeText(line, column, value.asString());
        break;
    }
}

void writeRows(outputs::WorkbookWriter &book, const engine::MemoryTable &rows)
{
    book.addSheet(ReportSheet);
    // The daysOnly flags are computed once per column, before any data row is written.
    const QList<WorkbookColumn> columns = workbookColumns();
    QList<bool> daysOnly;
    for (int column = 0; column < columns.size(); ++column) {
        const ReportField &field = columns.at(column).field;
        book.writeText(0, column, columns.at(column).heading, true);
        daysOnly << (field.kind == FieldKind::DateTime && holdsDaysOnly(rows, field.name));
    }
    int line = 1;
    for (int row = 0; row < rows.rowCount(); ++row, ++line) {
        for (int column = 0; column < columns.size(); ++column) {
            const ReportField &field = columns.at(column).field;
            // Written as the field's kind says, whatever type the engine gave the value.
            const data::Field value(field.name, rows.value(row, field.name), data::FieldType::Unknown);
            // A null value is skipped, which leaves its cell empty.
            if (!value.isNull())
                writeCell(book, line, column, value, field.workbookKind, daysOnly.at(column));
        }
    }
    book.freezeRows(1);
    // The filter covers rows 0 to line - 1 across every column. For example, 3 report rows give
    // rows 0 to 3; with no rows it covers only the heading row.
    book.autoFilter(0, line - 1, 0, int(columns.size()) - 1);
}

// The heading of a legend's column: the page's own ("Código", "Descrição", "Qtde"),
// "Prioridade" for the order the page does not print; a column unknown here keeps its
// field name.
QString legendHeading(const QString &field)
{
    static const QHash<QString, QString> headings{
        {QStringLiteral("PRIORIDADE"), QStringLiteral("Prioridade")}, {QStringLiteral("SIGLA"), QStringLiteral("Código")},
        {QStringLiteral("MOTIVO"), QStringLiteral("Código")},         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
        {QStringLiteral("QTDE"), QStringLiteral("Qtde")},
    };
    // The lookup uses upper case, so "qtde" gets "Qtde", and an unknown field such as "motivo_x"
    // shows as "MOTIVO_X".
    return headings.value(field.toUpper(), field.toUpper());
}

// One legend under its title: a header row of the columns' headings, then its rows; with
// totalColumn, a last row "Total" with the sum of that column.
int writeLegend(outputs::WorkbookWriter &book, int line, const QString &title, const engine::MemoryTable &legend, const QString &totalColumn = QString())
{
    // Returns the line after the last one written, counting the title, the heading row, the data
    // rows and any total row.
    book.writeText(line++, 0, title, true);
    const QStringList columns = legend.fields();
    for (int column = 0; column < columns.size(); ++column)
        book.writeText(line, column, legendHeading(columns.at(column)), true);
    ++line;
    for (int row = 0; row < legend.rowCount(); ++row, ++line) {
        for (int column = 0; column < columns.size(); ++column) {
            const QVariant value = legend.value(row, columns.at(column));
            if (value.isNull())
                continue;
            if (isNumeric(value))
                book.writeNumber(line, column, value.toDouble());
            else
                book.writeText(line, column, value.toString());
        }
    }
    const auto total = std::find_if(columns.cbegin(), columns.cend(),
                                    [&](const QString &column) { return column.compare(totalColumn, Qt::CaseInsensitive) == 0; });
    if (!totalColumn.isEmpty() && total != columns.cend()) {
        double sum = 0;
        for (int row = 0; row < legend.rowCount(); ++row)
            sum += legend.value(row, totalColumn).toDouble();
        book.writeText(line, 0, QStringLiteral("Total"), true);
        book.writeNumber(line++, int(total - columns.cbegin()), sum);
    }
    return line;
}

void writeLegendsSheet(outputs::WorkbookWriter &book, const R01Run &run)
{
    book.addSheet(LegendsSheet);
    const int next = writeLegend(book, 0, QStringLiteral("Habilitações"), run.destinationLegend(), QStringLiteral("QTDE"));
    // Only the destinations legend gets a total. The reasons legend starts one line further down,
    // which leaves a blank line between the two legends.
    writeLegend(book, next + 1, QStringLiteral("Motivos de Desclassificação"), run.reasonsLegend());
}

} // namespace

QList<WorkbookColumn> workbookColumns()
{
    // The workbook's column order follows the printed page's layout.
    return workbookColumnsOf(Layout::columns());
}

void R01Workbook::writeReport(const R01Run &run, const QString &path)
{
    // The report sheet is added first and the legends sheet second; commit() is called last.
    outputs::WorkbookWriter book(path);
    writeRows(book, run.rows());
    writeLegendsSheet(book, run);
    book.commit();
}

void R01Workbook::writeLegends(const R01Run &run, const QString &path)
{
    // Writes the same legends sheet without the report sheet.
    outputs::WorkbookWriter book(path);
    writeLegendsSheet(book, run);
    book.commit();
}

} // namespace r01
