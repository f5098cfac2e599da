#pragma once

#include <QStringList>

namespace r01 {

// The fields the report reads, by name: the report rows (in the order of the report
// query's result), the destinations legend rows and the reasons legend rows.
struct Fields
{
    static QStringList reportRow()
    {
        return {QStringLiteral("EMPRESA"),          QStringLiteral("CODIGO_EMPRESA"),
                QStringLiteral("LINHA_PRODUCAO"),   QStringLiteral("P_DATA_ABATE"),
                QStringLiteral("SEQUENCIA_QUEBRA"), QStringLiteral("SEQUENCIA"),
                QStringLiteral("CURRAL"),           QStringLiteral("DATA_CHEGADA"),
                QStringLiteral("PECUARISTA"),       QStringLiteral("PROPRIEDADE"),
                QStringLiteral("CIDADE"),           QStringLiteral("QUANTIDADE_BOI"),
                QStringLiteral("QUANTIDADE_VACA"),  QStringLiteral("QUANTIDADE_TOTAL"),
                QStringLiteral("SIGLA"),            QStringLiteral("GTA"),
                QStringLiteral("QTDE_MOTIVO_NC"),   QStringLiteral("USUARIO"),
                QStringLiteral("INDICE_SEQUENCIA"), QStringLiteral("SIF"),
                QStringLiteral("PRIORIDADE")};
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
