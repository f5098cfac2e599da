#pragma once

#include "data/dialect.h"

#include <QString>

namespace r01 {

// The derivation of the day's report rows (layers 1 to 7), written once for both
// engines. Its select list names every field of reportFields(). Parameters ID_LINHA_PRODUCAO,
// DATA_ABATE, P_LISTAR_GTA_SERIE. The text as the engine reads it (data::spelled(), with
// the dialect fragments of r01derivation.cpp in place).
QString derivation(data::Dialect dialect);

// A statement text with the sums the statements share in place: {declared_heads}, the
// heads a guide g declares (its five age bands of each sex, a band not filled in as 0),
// and {pen_heads}, the heads of a pen allocation lc (accepted, rejected, emergency and
// dead, each missing one as 0).
QString withSums(QString text);

} // namespace r01
