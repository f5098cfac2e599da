/*
 * Formats the slaughter day as yyyy-MM-dd and places it before the line number.
 */
#include "reports/r01/exportname.h"

namespace r01 {

QString exportBaseName(const RunParameters &parameters)
{
    return QStringLiteral("R01 %1 linha %2").arg(parameters.dataAbate.toString(QStringLiteral("yyyy-MM-dd"))).arg(parameters.idLinhaProducao);
}

} // namespace r01
