#pragma once

#include "data/dialect.h"

#include <QString>

namespace r01 {

// The derivation of the day's report rows (layers 1 to 7), written once for both
// engines. Its select list: SEQUENCIA_QUEBRA, SEQUENCIA, CURRAL, DATA_CHEGADA,
// PECUARISTA, PROPRIEDADE, CIDADE, QUANTIDADE_BOI, QUANTIDADE_VACA, QUANTIDADE_TOTAL,
// SIGLA, GTA, QTDE_MOTIVO_NC, USUARIO, INDICE_SEQUENCIA, SIF, PRIORIDADE,
// CODIGO_EMPRESA, EMPRESA, LINHA_PRODUCAO, P_DATA_ABATE. Parameters ID_LINHA_PRODUCAO,
// DATA_ABATE, P_LISTAR_GTA_SERIE. The text as the engine reads it (data::spelled(), with
// the dialect fragments of r01derivation.cpp in place).
QString derivation(data::Dialect dialect);

} // namespace r01
