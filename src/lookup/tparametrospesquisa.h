#pragma once

#include "lookup/pgstyle.h"

#include <QString>
#include <QVariant>

namespace lookup {

// A caller's request to the multi-selection lookup dialog; the member initialisers are
// the values it is reset to.
struct TParametrosPesquisa
{
    QString Sql;                          // the complete SELECT statement, no semicolon
    QVariant ResultField = 1;             // carried for the callers
    QVariant DefaultField = 2;            // 1-based, among the searchable columns
    QVariant DefaultOperator = 3;         // 1-based: 3 is "Contendo"
    QString nomeCampoAtivo;               // the activity column, upper case
    pgStyle Style = pgWordSearch;         // carried for the callers
    bool utilizaMultiplasSelecao = false; // tick several rows
};

} // namespace lookup
