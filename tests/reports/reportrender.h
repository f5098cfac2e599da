/*
 * Turns report rows and legend tables into lines of text joined by '|', so tests can compare whole
 * results as string lists. Nulls become "∅", whole doubles lose their fraction, and date-times are
 * cut to the minute. reportRows keeps a fixed set of columns, allFields takes every field the
 * report declares, and legendRows takes any named columns of a table or an open query. scratchRows
 * reads the scratch clause table through legendRows. middleRowCase and guideList build expected
 * values in the same text form.
 */
#pragma once

#include "data/connection.h"
#include "data/hostroutines.h"
#include "data/query.h"
#include "data/resulttable.h"
#include "engine/memorytable.h"
#include "reports/r01/r01statements.h"

#include <QStringList>

#include <cmath>
#include <utility>

// How the tests write report rows and legends as texts, a null as "∅".
namespace reportdatatest {

// The one marker for a null value, so an expected text can tell a null apart from an empty or
// blank string.
inline const QString Null = QStringLiteral("∅");

inline QString text(const QVariant &value)
{
    if (value.isNull())
        return Null;
    // Doubles with no fraction print as integers and the rest with six decimals: 3.0 gives "3" and
    // 2.5 gives "2.500000".
    if (value.metaType().id() == QMetaType::Double) {
        const double number = value.toDouble();
        return number == std::trunc(number) ? QString::number(qint64(number)) : QString::number(number, 'f', 6);
    }
    // Every other type uses QVariant's own string conversion.
    return value.toString();
}

inline QString dateTimeText(const QVariant &value)
{
    // Day/month/year hour:minute, so seconds are dropped.
    return value.isNull() ? Null : data::toDateTime(value).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// The report's rows in the form of reportdatacases.h.
inline QStringList reportRows(const engine::MemoryTable &rows)
{
    // The fifteen columns, in the order the expected texts list them. Only DATA_CHEGADA is written
    // as a date-time.
    static const char *const columns[] = {"SEQUENCIA_QUEBRA", "INDICE_SEQUENCIA", "SEQUENCIA", "CURRAL", "DATA_CHEGADA",
                                          "PECUARISTA", "PROPRIEDADE", "CIDADE", "QUANTIDADE_BOI", "QUANTIDADE_VACA",
                                          "QUANTIDADE_TOTAL", "SIGLA", "GTA", "QTDE_MOTIVO_NC", "PRIORIDADE"};
    QStringList result;
    // One text per table row, in the table's order.
    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList values;
        for (const char *column : columns) {
            const QVariant value = rows.value(row, QString::fromLatin1(column));
            values << (qstrcmp(column, "DATA_CHEGADA") == 0 ? dateTimeText(value) : text(value));
        }
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

// Every field of every row, date-times to the minute; what the two engines must agree on.
inline QStringList allFields(const engine::MemoryTable &rows)
{
    QStringList result;
    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList values;
        // reportFields() decides both the column order and which fields get the date-time form.
        for (const r01::ReportField &f : r01::reportFields()) {
            const QVariant value = rows.value(row, f.name);
            values << (f.kind == r01::FieldKind::DateTime ? dateTimeText(value) : text(value));
        }
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

// Writes the caller's columns in the caller's order, one text per legend row.
inline QStringList legendRows(const engine::MemoryTable &legend, const QStringList &columns)
{
    QStringList result;
    for (int row = 0; row < legend.rowCount(); ++row) {
        QStringList values;
        for (const QString &column : columns)
            values << text(legend.value(row, column));
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

inline QStringList legendRows(const data::Query &query, const QStringList &columns)
{
    // Copies the query's fields and rows into a MemoryTable, so a query's rows are written exactly
    // like a table's.
    data::ResultTable result = data::ResultTable::of(query);
    return legendRows(engine::MemoryTable(result.fields, std::move(result.rows)), columns);
}

inline QStringList scratchRows(data::Connection &connection)
{
    // Ordered by chave and caracter, so two runs that stage the same rows give equal lists
    // whatever order they were inserted in.
    data::Query rows(connection, data::bothDialects(QStringLiteral("select chave, caracter, numero from talvo.clausula_in order by chave, caracter")));
    rows.open();
    return legendRows(rows, {QStringLiteral("chave"), QStringLiteral("caracter"), QStringLiteral("numero")});
}

// The middle row of a sequence of n rows carries the lot's texts; the others blanks.
inline QStringList middleRowCase(int n, int middle, const QString &date)
{
    // The two arrays are indexed by row number 1..n, so n may be at most 5. For n = 3 and middle =
    // 2, row 2 carries pen C1, the arrival, the owner texts and guide 5001 with priority 2. Rows 1
    // and 3 hold blanks, a null arrival and null guides, with priorities 1 and 5 and siglas ME and
    // MI.
    const char *const siglas[] = {"ME", "AB", "MI", "EX", "CH"};
    const int priorities[] = {1, 2, 2, 5, 99};
    QStringList rows;
    for (int i = 1; i <= n; ++i) {
        // Every row counts one male, no female and a total of one, followed by the row's sigla.
        const QString counts = QStringLiteral("1|0|1|%1|").arg(QString::fromLatin1(siglas[i - 1]));
        if (i == middle)
            rows << QStringLiteral("3|%1|3|C1|%2 06:40|João Pecuarista|Fazenda Boa Vista|Ourinhos-SP|").arg(i).arg(date) + counts
                        + QStringLiteral("5001|∅|%1").arg(priorities[i - 1]);
        else
            rows << QStringLiteral("3|%1| | |∅| | | |").arg(i) + counts + QStringLiteral("∅| |%1").arg(priorities[i - 1]);
    }
    return rows;
}

inline QString guideList(int first, int count, int maxLength)
{
    QStringList numbers;
    for (int i = 0; i < count; ++i)
        numbers << QString::number(first + i);
    // Cuts the joined list at maxLength: first 5001, count 3 and maxLength 10 give "5001, 5002".
    return numbers.join(QStringLiteral(", ")).left(maxLength);
}

} // namespace reportdatatest
