/*
 * Builds the in-memory tables behind SampleDay. The constructor gives the report table and the two
 * legend tables the column sets of r01::Fields. addLot appends one row for each Heads entry, and
 * addDestination and addReason append legend rows. data() copies the three tables, together with
 * the logo and the flags, into one run's MonitoringData.
 */
#include "sampleday.h"

#include "reports/r01/fields.h"

#include <QDate>
#include <QDateTime>

// Each table takes its columns from r01::Fields, so each value list appended below must follow
// that table's column order.
SampleDay::SampleDay()
    : rows(r01::Fields::reportRow())
    , destinations(r01::Fields::destinationLegendRow())
    , reasons(r01::Fields::reasonsLegendRow())
{
}

void SampleDay::addLot(int sequence, const QList<Heads> &lotRows, const QHash<QString, QVariant> &texts)
{
    // The row is built by field name and then laid out in this order. A field missing from the
    // hash gets a null QVariant from value().
    const QStringList fields = r01::Fields::reportRow();
    for (int index = 0; index < lotRows.size(); ++index) {
        const Heads &heads = lotRows.at(index);
        // Only the first row of a lot carries its texts. The other rows get a single space, or a
        // null for DATA_CHEGADA and GTA.
        const bool first = index == 0;
        // Counts are stored as doubles, and INDICE_SEQUENCIA counts the lot's rows from 1.
        // addLot(3, {{2, 1}, {0, 4}}) gives two rows: indices 1 and 2, totals 3 and 4, with the
        // texts on the first row only.
        QHash<QString, QVariant> value{
            {QStringLiteral("EMPRESA"), QStringLiteral("1 - Frigorífico Modelo Ltda")},
            {QStringLiteral("CODIGO_EMPRESA"), 1.0},
            {QStringLiteral("LINHA_PRODUCAO"), QStringLiteral("3 - Abate Bovinos")},
            {QStringLiteral("P_DATA_ABATE"), QDateTime(QDate(2024, 5, 14), QTime(0, 0))},
            {QStringLiteral("SEQUENCIA_QUEBRA"), sequence},
            {QStringLiteral("SEQUENCIA"), first ? QString::number(sequence) : QStringLiteral(" ")},
            {QStringLiteral("CURRAL"), first ? QStringLiteral("12") : QStringLiteral(" ")},
            {QStringLiteral("DATA_CHEGADA"), first ? QVariant(QDateTime(QDate(2024, 5, 13), QTime(18, 40))) : QVariant()},
            {QStringLiteral("PECUARISTA"), first ? QStringLiteral("João da Silva") : QStringLiteral(" ")},
            {QStringLiteral("PROPRIEDADE"), first ? QStringLiteral("Fazenda Boa Vista") : QStringLiteral(" ")},
            {QStringLiteral("CIDADE"), first ? QStringLiteral("Campo Verde-MT") : QStringLiteral(" ")},
            {QStringLiteral("QUANTIDADE_BOI"), double(heads.males)},
            {QStringLiteral("QUANTIDADE_VACA"), double(heads.females)},
            {QStringLiteral("QUANTIDADE_TOTAL"), double(heads.males + heads.females)},
            {QStringLiteral("SIGLA"), heads.destination},
            {QStringLiteral("GTA"), first ? QVariant(QStringLiteral("123456-123460")) : QVariant()},
            {QStringLiteral("QTDE_MOTIVO_NC"), first ? QStringLiteral("") : QStringLiteral(" ")},
            {QStringLiteral("USUARIO"), QStringLiteral("OPERADOR")},
            {QStringLiteral("INDICE_SEQUENCIA"), double(index + 1)},
            {QStringLiteral("SIF"), sif},
            {QStringLiteral("PRIORIDADE"), 1.0},
        };
        // The overrides go in after the defaults, so a key in texts replaces the default on the
        // first row only. A key that is not a report field is dropped by the loop below.
        if (first)
            for (auto it = texts.cbegin(); it != texts.cend(); ++it)
                value.insert(it.key(), it.value());
        QVariantList values;
        for (const QString &field : fields)
            values << value.value(field);
        rows.appendRow(values);
    }
}

void SampleDay::addDestination(const QString &code, const QString &description, int heads)
{
    // The legend number is the row count plus one, so destinations are numbered 1, 2, 3… in the
    // order they are added.
    destinations.appendRow({double(destinations.rowCount() + 1), code, description, double(heads)});
}

void SampleDay::addReason(const QString &code, const QString &description, int count)
{
    // Reason rows carry no number column, only the code, the description and the count.
    reasons.appendRow({code, description, double(count)});
}

r01::MonitoringData SampleDay::data(bool showEmissionDate, const QImage &logo) const
{
    r01::MonitoringData run;
    run.rows = rows;
    run.destinationLegend = destinations;
    run.reasonsLegend = reasons;
    run.logo = logo;
    run.showEmissionDate = showEmissionDate;
    // The reasons legend is shown only when at least one reason was added.
    run.showReasonsLegend = reasons.rowCount() > 0;
    return run;
}
