#include "reports/r01/r01workbook.h"

#include "data/field.h"
#include "outputs/workbookwriter.h"
#include "reports/r01/r01data.h"
#include "reports/r01/r01statements.h"

#include <QTime>

namespace r01 {

namespace {

const QString ReportSheet = QStringLiteral("Relatório");
const QString LegendsSheet = QStringLiteral("Legendas");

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
bool holdsDaysOnly(data::Query &rows, const QString &name)
{
    const int column = rows.columnIndex(name);
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QDateTime moment = data::toDateTime(rows.value(row, column));
        if (moment.isValid() && moment.time() != QTime(0, 0))
            return false;
    }
    return true;
}

void writeRows(outputs::WorkbookWriter &book, data::Query &rows)
{
    book.addSheet(ReportSheet);
    const QList<ReportField> &fields = reportFields();
    QList<bool> daysOnly;
    for (int column = 0; column < fields.size(); ++column) {
        book.writeText(0, column, fields.at(column).name, true);
        daysOnly << (fields.at(column).kind == FieldKind::DateTime && holdsDaysOnly(rows, fields.at(column).name));
    }
    // By index: the query's current row, which the report's header reads, stays put.
    QList<int> columns;
    for (const ReportField &field : fields)
        columns << rows.columnIndex(field.name);
    int line = 1;
    for (int row = 0; row < rows.rowCount(); ++row, ++line) {
        for (int column = 0; column < fields.size(); ++column) {
            const int index = columns.at(column);
            if (index < 0)
                continue;
            const data::Field value(fields.at(column).name, rows.value(row, index), rows.columns().at(index).type);
            if (value.isNull())
                continue;
            switch (fields.at(column).kind) {
            case FieldKind::DateTime:
                book.writeDateTime(line, column, data::toDateTime(value.value()), daysOnly.at(column));
                break;
            case FieldKind::Number:
                book.writeNumber(line, column, value.asFloat());
                break;
            case FieldKind::Integer:
                book.writeNumber(line, column, double(value.asInteger()));
                break;
            case FieldKind::Text:
                book.writeText(line, column, value.asString());
                break;
            }
        }
    }
    book.freezeRows(1);
    book.autoFilter(0, line - 1, 0, int(fields.size()) - 1);
}

// One legend under its title: a header row of the column names, then its rows.
int writeLegend(outputs::WorkbookWriter &book, int line, const QString &title, data::Query &legend)
{
    book.writeText(line++, 0, title, true);
    const QList<data::Column> &columns = legend.columns();
    for (int column = 0; column < columns.size(); ++column)
        book.writeText(line, column, columns.at(column).name.toUpper(), true);
    ++line;
    for (int row = 0; row < legend.rowCount(); ++row, ++line) {
        const QVariantList &values = legend.row(row);
        for (int column = 0; column < values.size(); ++column) {
            const QVariant &value = values.at(column);
            if (value.isNull())
                continue;
            if (isNumeric(value))
                book.writeNumber(line, column, value.toDouble());
            else
                book.writeText(line, column, value.toString());
        }
    }
    return line;
}

void writeLegendsSheet(outputs::WorkbookWriter &book, R01Data &data)
{
    book.addSheet(LegendsSheet);
    const int next = writeLegend(book, 0, QStringLiteral("Habilitações"), data.qLegendaHabilitacoes());
    writeLegend(book, next + 1, QStringLiteral("Motivos de Desclassificação"), data.Q_Legenda());
}

} // namespace

void R01Workbook::writeReport(R01Data &data, const QString &path)
{
    outputs::WorkbookWriter book(path);
    writeRows(book, data.Q_Relatorio());
    writeLegendsSheet(book, data);
    book.commit();
}

void R01Workbook::writeLegends(R01Data &data, const QString &path)
{
    outputs::WorkbookWriter book(path);
    writeLegendsSheet(book, data);
    book.commit();
}

} // namespace r01
