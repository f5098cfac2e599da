#pragma once

namespace r01 {

// The derivation of the day's report rows (layers 1 to 7), one text per engine. Its
// select list: SEQUENCIA_QUEBRA, SEQUENCIA, CURRAL, DATA_CHEGADA, PECUARISTA,
// PROPRIEDADE, CIDADE, QUANTIDADE_BOI, QUANTIDADE_VACA, QUANTIDADE_TOTAL, SIGLA, GTA,
// QTDE_MOTIVO_NC, USUARIO, INDICE_SEQUENCIA, SIF, PRIORIDADE, CODIGO_EMPRESA, EMPRESA,
// LINHA_PRODUCAO, P_DATA_ABATE. Parameters ID_LINHA_PRODUCAO, DATA_ABATE,
// P_LISTAR_GTA_SERIE. The report query and the legend staging both select from it.
extern const char *const derivationPostgres;
extern const char *const derivationSqlite;

} // namespace r01
