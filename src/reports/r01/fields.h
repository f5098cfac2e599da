#pragma once

#include "reports/r01/r01statements.h"

#include <QStringList>

namespace r01 {

// The fields the report reads, by name: the report rows (in the order of the report
// query's result), the destinations legend rows and the reasons legend rows.
struct Fields
{
    static QStringList reportRow()
    {
        QStringList names;
        for (const ReportField &field : reportFields())
            names << field.name;
        return names;
    }
    static QStringList destinationLegendRow()
    {
        return {QStringLiteral("PRIORIDADE"), QStringLiteral("SIGLA"), QStringLiteral("DESCRICAO"),
                QStringLiteral("QTDE")};
    }
    static QStringList reasonsLegendRow()
    {
        return {QStringLiteral("MOTIVO"), QStringLiteral("DESCRICAO"), QStringLiteral("QTDE")};
    }
};

} // namespace r01
