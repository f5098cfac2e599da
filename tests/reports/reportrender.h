#pragma once

#include "data/connection.h"
#include "data/hostroutines.h"
#include "data/query.h"
#include "reports/r01/r01statements.h"

#include <QStringList>

#include <cmath>

// How the tests write report rows and legends as texts, a null as "∅".
namespace reportdatatest {

inline const QString Null = QStringLiteral("∅");

inline QString text(const data::Field &field)
{
    if (field.isNull())
        return Null;
    const QVariant value = field.value();
    if (value.metaType().id() == QMetaType::Double) {
        const double number = value.toDouble();
        return number == std::trunc(number) ? QString::number(qint64(number)) : QString::number(number, 'f', 6);
    }
    return field.asString();
}

inline QString dateTimeText(const data::Field &field)
{
    return field.isNull() ? Null : field.asDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// The report's rows in the form of reportdatacases.h.
inline QStringList reportRows(data::Query &rows)
{
    static const char *const columns[] = {"SEQUENCIA_QUEBRA", "INDICE_SEQUENCIA", "SEQUENCIA", "CURRAL", "DATA_CHEGADA",
                                          "PECUARISTA", "PROPRIEDADE", "CIDADE", "QUANTIDADE_BOI", "QUANTIDADE_VACA",
                                          "QUANTIDADE_TOTAL", "SIGLA", "GTA", "QTDE_MOTIVO_NC", "PRIORIDADE"};
    QStringList result;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        for (const char *column : columns) {
            const data::Field field = rows.field(QString::fromLatin1(column));
            values << (qstrcmp(column, "DATA_CHEGADA") == 0 ? dateTimeText(field) : text(field));
        }
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

// Every field of every row, date-times to the minute; what the two engines must agree on.
inline QStringList allFields(data::Query &rows)
{
    QStringList result;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        for (const r01::ReportField &f : r01::reportFields()) {
            const data::Field field = rows.field(f.name);
            values << (f.kind == r01::FieldKind::DateTime ? dateTimeText(field) : text(field));
        }
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

inline QStringList legendRows(data::Query &legend, const QStringList &columns)
{
    QStringList result;
    for (legend.first(); !legend.eof(); legend.next()) {
        QStringList values;
        for (const QString &column : columns)
            values << text(legend.field(column));
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

inline QStringList scratchRows(data::Connection &connection)
{
    data::Query rows(connection, data::bothDialects(QStringLiteral("select chave, caracter, numero from talvo.clausula_in order by chave, caracter")));
    rows.open();
    return legendRows(rows, {QStringLiteral("chave"), QStringLiteral("caracter"), QStringLiteral("numero")});
}

// The middle row of a sequence of n rows carries the lot's texts; the others blanks.
inline QStringList middleRowCase(int n, int middle, const QString &date)
{
    const char *const siglas[] = {"ME", "AB", "MI", "EX", "CH"};
    const int priorities[] = {1, 2, 2, 5, 99};
    QStringList rows;
    for (int i = 1; i <= n; ++i) {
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
    return numbers.join(QStringLiteral(", ")).left(maxLength);
}

} // namespace reportdatatest
