#include "reports/r01/r01derivation.h"

namespace r01 {

// The day's report rows, SQLite edition: the layers, aliases and columns of the
// PostgreSQL edition (r01derivation_postgres.cpp, which describes them). Dates are ISO
// texts; the arrival text of layer 1 is read back in layer 4 as 'yyyy-mm-dd hh:mm:00',
// so the latest arrival is the latest date-time, not the greatest text. Null parts of a
// concatenation count as empty (ifnull()); nulls sort last, as on PostgreSQL. The
// destination function stays in the join condition: SQLite looks the destination up by
// its key with the function's value, once per row.
const char *const derivationSqlite = R"SQL(
with P as materialized (
  select L.ID_LOTE_ABATE,
         coalesce(substr(talvo_pec__pkg_lote_abate_nome_pecuarista_lote(L.ID_LOTE_ABATE), 1, 200),
                  case when O.ID_ENTIDADE_PROPRIETARIO is null then A.NOME end,
                  substr(talvo_pec__pkg_lote_abate_nome_pecuarista(O.ID_ORDEM_COMPRA_GADO), 1, 200)) as PECUARISTA
    from talvo_pec__lote_abate L
    join talvo_pec__ordem_compra_gado O on L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
    left join talvo_ven__entidade A on A.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR
   where L.DATA = :DATA_ABATE
     and O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
),
X as materialized (
  select tt.CODIGO_EMPRESA,
         tt.EMPRESA,
         tt.LOCALIZACAO,
         tt.SEQUENCIA,
         tt.LINHA_PRODUCAO,
         tt.PECUARISTA,
         tt.PROPRIEDADE,
         tt.CIDADE,
         tt.SITUACAO,
         tt.SIGLA,
         tt.PRIORIDADE,
         substr(talvo_pec__pkg_registro_abate_gta_lote_abate(tt.ID_ORDEM_COMPRA_GADO, tt.ID_LOTE_ABATE, :P_LISTAR_GTA_SERIE), 1, 500) as GTA,
         talvo_pec__pkg_lote_abate_currais(tt.ID_LOTE_ABATE) as CURRAL,
         sum(tt.QUANTIDADE_BOI) as QUANTIDADE_BOI,
         sum(tt.QUANTIDADE_VACA) as QUANTIDADE_VACA,
         talvo_pec__pkg_dia_motivo_nc_pre_abate(tt.ID_ORDEM_COMPRA_GADO, tt.ID_LOTE_ABATE, 0, tt.DESTINO_ABATE) as QTDE_MOTIVO_NC,
         max(substr(tt.DATA_CHEGADA, 7, 4) || '-' || substr(tt.DATA_CHEGADA, 4, 2) || '-' || substr(tt.DATA_CHEGADA, 1, 2)
             || ' ' || substr(tt.DATA_CHEGADA, 12, 5) || ':00') as DATA_CHEGADA
    from (select U.ID_LOTE_ABATE, U.CODIGO_EMPRESA, U.EMPRESA, U.LOCALIZACAO, U.SEQUENCIA,
                 U.ID_ORDEM_COMPRA_GADO, U.LINHA_PRODUCAO, U.PECUARISTA, U.PROPRIEDADE, U.CIDADE,
                 U.ID_DESTINO_ABATE, U.SIGLA, U.PRIORIDADE, U.SITUACAO, U.DATA_CHEGADA, U.DESTINO_ABATE,
                 sum(U.QUANTIDADE_BOI) as QUANTIDADE_BOI,
                 sum(U.QUANTIDADE_VACA) as QUANTIDADE_VACA
            from (select L.ID_LOTE_ABATE,
                         E.CODIGO_EMPRESA,
                         ifnull(E.CODIGO_EMPRESA, '') || ' - ' || ifnull(E.RAZAO_SOCIAL, '') as EMPRESA,
                         case when LI.SIF is not null and LI.LOCAL_PRODUCAO is not null
                              then LI.SIF || ' - ' || LI.LOCAL_PRODUCAO
                              else ifnull(E.SIF, '') || ' - ' || coalesce(LI.LOCAL_PRODUCAO, ifnull(E.CIDADE, '') || '-' || ifnull(E.UF, ''))
                         end as LOCALIZACAO,
                         L.SEQUENCIA,
                         L.ID_ORDEM_COMPRA_GADO,
                         ifnull(LI.ID_LINHA_PRODUCAO, '') || ' - ' || ifnull(LI.DESCRICAO, '') as LINHA_PRODUCAO,
                         P.PECUARISTA,
                         recebimento.descricao_propriedade as PROPRIEDADE,
                         recebimento.cidade as CIDADE,
                         DA.ID_DESTINO_ABATE,
                         DA.SIGLA,
                         coalesce(DA.PRIORIDADE, 99) as PRIORIDADE,
                         'C' as SITUACAO,
                         recebimento.max_data_chegada as DATA_CHEGADA,
                         L.ID_DESTINO_ABATE as DESTINO_ABATE,
                         case when D.SEXO = 'M' then 1 else 0 end as QUANTIDADE_BOI,
                         case when D.SEXO = 'F' then 1 else 0 end as QUANTIDADE_VACA
                    from talvo_pec__lote_abate L
                    join talvo_pec__ordem_compra_gado O on L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
                    join P on P.ID_LOTE_ABATE = L.ID_LOTE_ABATE
                    join talvo_pcp__linha_producao LI on O.ID_LINHA_PRODUCAO = LI.ID_LINHA_PRODUCAO
                    join talvo_fis__empresa E on O.CODIGO_EMPRESA = E.CODIGO_EMPRESA
                    join (select t.id_lote_abate, t.id_gta, t.max_data_chegada,
                                 pr.descricao as descricao_propriedade,
                                 ifnull(ci.descricao, '') || '-' || ifnull(ci.uf, '') as cidade
                            from (select l.id_lote_abate, g.id_gta,
                                         max(r.id_propriedade_rural) as id_propriedade_rural,
                                         strftime('%d/%m/%Y %H:%M', max(r.data_chegada)) as max_data_chegada
                                    from talvo_pec__lote_abate l
                                    join talvo_pec__lote_abate_curral lc on l.id_lote_abate = lc.id_lote_abate
                                    join talvo_pec__item_recebimento_gado ir on lc.id_item_recebimento_gado = ir.id_item_recebimento_gado
                                    join talvo_pec__recebimento_gado r on r.id_recebimento_gado = ir.id_recebimento_gado
                                    join talvo_pec__ordem_compra_gado oc on oc.id_ordem_compra_gado = r.id_ordem_compra_gado
                                    join talvo_pec__gta g on g.id_recebimento_gado = r.id_recebimento_gado
                                   where oc.id_linha_producao = :id_linha_producao
                                     and lc.situacao = 'C'
                                     and l.data = :data_abate
                                   group by l.id_lote_abate, g.id_gta) t
                            join talvo_pec__propriedade_rural pr on t.id_propriedade_rural = pr.id_propriedade_rural
                            join talvo_fin__cep cep on cep.cep = pr.cep
                            join talvo_fin__cidade ci on ci.id_cidade = cep.codigo_cidade) recebimento
                      on recebimento.id_lote_abate = L.ID_LOTE_ABATE
                    join talvo_pec__dia D on D.ID_GTA = recebimento.ID_GTA
                    join talvo_pec__destino_abate DA
                      on DA.ID_DESTINO_ABATE = talvo_pec__pkg_historico_anomalia_dia_retorna_proxima_procedencia(recebimento.ID_GTA, D.ID_DIA, L.ID_LOTE_ABATE)
                   where L.DATA = :DATA_ABATE
                     and LI.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
                     and DA.CLASSIFICACAO_RASTREABILIDADE is not null
                  union all
                  select L.ID_LOTE_ABATE,
                         E.CODIGO_EMPRESA,
                         ifnull(E.CODIGO_EMPRESA, '') || ' - ' || ifnull(E.RAZAO_SOCIAL, '') as EMPRESA,
                         case when LI.SIF is not null and LI.LOCAL_PRODUCAO is not null
                              then LI.SIF || ' - ' || LI.LOCAL_PRODUCAO
                              else ifnull(E.SIF, '') || ' - ' || coalesce(LI.LOCAL_PRODUCAO, ifnull(E.CIDADE, '') || '-' || ifnull(E.UF, ''))
                         end as LOCALIZACAO,
                         L.SEQUENCIA,
                         L.ID_ORDEM_COMPRA_GADO,
                         ifnull(LI.ID_LINHA_PRODUCAO, '') || ' - ' || ifnull(LI.DESCRICAO, '') as LINHA_PRODUCAO,
                         P.PECUARISTA,
                         recebimento.descricao_propriedade as PROPRIEDADE,
                         recebimento.cidade as CIDADE,
                         DA.ID_DESTINO_ABATE,
                         DA.SIGLA,
                         coalesce(DA.PRIORIDADE, 99) as PRIORIDADE,
                         'C' as SITUACAO,
                         recebimento.max_data_chegada as DATA_CHEGADA,
                         L.ID_DESTINO_ABATE as DESTINO_ABATE,
                         recebimento.quantidade_macho as QUANTIDADE_BOI,
                         recebimento.quantidade_femea as QUANTIDADE_VACA
                    from talvo_pec__lote_abate L
                    join talvo_pec__ordem_compra_gado O on L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
                    join P on P.ID_LOTE_ABATE = L.ID_LOTE_ABATE
                    join talvo_pcp__linha_producao LI on O.ID_LINHA_PRODUCAO = LI.ID_LINHA_PRODUCAO
                    join talvo_fis__empresa E on O.CODIGO_EMPRESA = E.CODIGO_EMPRESA
                    join (select t.id_lote_abate, t.id_gta, t.max_data_chegada,
                                 t.quantidade_macho, t.quantidade_femea,
                                 pr.descricao as descricao_propriedade,
                                 ifnull(ci.descricao, '') || '-' || ifnull(ci.uf, '') as cidade
                            from (select l.id_lote_abate, g.id_gta,
                                         max(r.id_propriedade_rural) as id_propriedade_rural,
                                         strftime('%d/%m/%Y %H:%M', max(r.data_chegada)) as max_data_chegada,
                                         sum(case when eg.sexo = 'M'
                                                  then coalesce(lc.quantidade, 0) + coalesce(lc.quantidade_rejeitado, 0)
                                                       + coalesce(lc.quantidade_emergencia, 0) + coalesce(lc.quantidade_morto, 0)
                                                  else 0 end) as quantidade_macho,
                                         sum(case when eg.sexo = 'F'
                                                  then coalesce(lc.quantidade, 0) + coalesce(lc.quantidade_rejeitado, 0)
                                                       + coalesce(lc.quantidade_emergencia, 0) + coalesce(lc.quantidade_morto, 0)
                                                  else 0 end) as quantidade_femea
                                    from talvo_pec__lote_abate l
                                    join talvo_pec__lote_abate_curral lc on l.id_lote_abate = lc.id_lote_abate
                                    join talvo_pec__item_recebimento_gado ir on lc.id_item_recebimento_gado = ir.id_item_recebimento_gado
                                    join talvo_pec__recebimento_gado r on r.id_recebimento_gado = ir.id_recebimento_gado
                                    join talvo_pec__ordem_compra_gado oc on oc.id_ordem_compra_gado = r.id_ordem_compra_gado
                                    join talvo_pec__gta g on g.id_recebimento_gado = r.id_recebimento_gado
                                    join talvo_pec__especie_gado eg on ir.id_especie_gado = eg.id_especie_gado
                                   where oc.id_linha_producao = :id_linha_producao
                                     and lc.situacao = 'C'
                                     and l.data = :data_abate
                                   group by l.id_lote_abate, g.id_gta) t
                            join talvo_pec__propriedade_rural pr on t.id_propriedade_rural = pr.id_propriedade_rural
                            join talvo_fin__cep cep on cep.cep = pr.cep
                            join talvo_fin__cidade ci on ci.id_cidade = cep.codigo_cidade) recebimento
                      on recebimento.id_lote_abate = L.ID_LOTE_ABATE
                    join talvo_pec__destino_abate DA
                      on DA.ID_DESTINO_ABATE = talvo_pec__pkg_historico_anomalia_dia_retorna_proxima_procedencia(recebimento.ID_GTA, 0, L.ID_LOTE_ABATE)
                   where L.DATA = :DATA_ABATE
                     and LI.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
                     and DA.CLASSIFICACAO_RASTREABILIDADE is not null
                     and not exists (select 1 from talvo_pec__dia d where d.id_gta = recebimento.id_gta)) U
           group by U.ID_LOTE_ABATE, U.CODIGO_EMPRESA, U.EMPRESA, U.LOCALIZACAO, U.SEQUENCIA,
                    U.ID_ORDEM_COMPRA_GADO, U.LINHA_PRODUCAO, U.PECUARISTA, U.PROPRIEDADE, U.CIDADE,
                    U.ID_DESTINO_ABATE, U.SIGLA, U.PRIORIDADE, U.SITUACAO, U.DATA_CHEGADA, U.DESTINO_ABATE) tt
   group by tt.ID_LOTE_ABATE, tt.CODIGO_EMPRESA, tt.EMPRESA, tt.LOCALIZACAO, tt.SEQUENCIA,
            tt.ID_ORDEM_COMPRA_GADO, tt.LINHA_PRODUCAO, tt.PECUARISTA, tt.PROPRIEDADE, tt.CIDADE,
            tt.ID_DESTINO_ABATE, tt.SIGLA, tt.PRIORIDADE, tt.SITUACAO, tt.DESTINO_ABATE
),
TMP as (
  select X.CODIGO_EMPRESA, X.EMPRESA, X.LOCALIZACAO, X.LINHA_PRODUCAO, X.SEQUENCIA, X.PECUARISTA,
         X.PROPRIEDADE, X.CIDADE, X.GTA, X.CURRAL, X.PRIORIDADE, X.SIGLA, X.SITUACAO,
         X.QTDE_MOTIVO_NC, X.DATA_CHEGADA,
         sum(X.QUANTIDADE_BOI) as QUANTIDADE_BOI,
         sum(X.QUANTIDADE_VACA) as QUANTIDADE_VACA
    from X
   where coalesce(X.QUANTIDADE_BOI, 0) > 0 or coalesce(X.QUANTIDADE_VACA, 0) > 0
   group by X.CODIGO_EMPRESA, X.EMPRESA, X.LOCALIZACAO, X.LINHA_PRODUCAO, X.SEQUENCIA, X.PECUARISTA,
            X.PROPRIEDADE, X.CIDADE, X.GTA, X.CURRAL, X.PRIORIDADE, X.SIGLA, X.SITUACAO,
            X.QTDE_MOTIVO_NC, X.DATA_CHEGADA
)
select cast(Y.SEQUENCIA as integer) as SEQUENCIA_QUEBRA,
       case when Y.INDICE_SEQUENCIA = Y.MEIO then cast(Y.SEQUENCIA as text) else ' ' end as SEQUENCIA,
       case when Y.INDICE_SEQUENCIA = Y.MEIO then Y.CURRAL else ' ' end as CURRAL,
       case when Y.INDICE_SEQUENCIA = Y.MEIO then Y.DATA_CHEGADA end as DATA_CHEGADA,
       case when Y.INDICE_SEQUENCIA = Y.MEIO then Y.PECUARISTA else ' ' end as PECUARISTA,
       case when Y.INDICE_SEQUENCIA = Y.MEIO then Y.PROPRIEDADE else ' ' end as PROPRIEDADE,
       case when Y.INDICE_SEQUENCIA = Y.MEIO then Y.CIDADE else ' ' end as CIDADE,
       Y.QUANTIDADE_BOI,
       Y.QUANTIDADE_VACA,
       Y.QUANTIDADE_TOTAL,
       Y.SIGLA,
       case when Y.INDICE_SEQUENCIA = Y.MEIO then Y.GTA end as GTA,
       case when Y.INDICE_SEQUENCIA = Y.MEIO then Y.QTDE_MOTIVO_NC else ' ' end as QTDE_MOTIVO_NC,
       Y.USUARIO,
       Y.INDICE_SEQUENCIA,
       Y.SIF,
       Y.PRIORIDADE,
       Y.CODIGO_EMPRESA,
       Y.EMPRESA,
       Y.LINHA_PRODUCAO,
       Y.P_DATA_ABATE
  from (select N.*,
               round(max(N.INDICE_SEQUENCIA) over (partition by N.SEQUENCIA) / 2.0) as MEIO
          from (select TMP.CODIGO_EMPRESA,
                       TMP.EMPRESA,
                       TMP.SEQUENCIA,
                       TMP.LINHA_PRODUCAO,
                       TMP.CURRAL,
                       TMP.PECUARISTA,
                       TMP.PROPRIEDADE,
                       TMP.CIDADE,
                       TMP.QUANTIDADE_BOI,
                       TMP.QUANTIDADE_VACA,
                       TMP.GTA,
                       TMP.PRIORIDADE,
                       TMP.SIGLA,
                       TMP.DATA_CHEGADA,
                       'Serviço de Inspeção Federal - ' || ifnull(TMP.LOCALIZACAO, '') as SIF,
                       trim(talvo__usuario()) as USUARIO,
                       TMP.QUANTIDADE_BOI + TMP.QUANTIDADE_VACA as QUANTIDADE_TOTAL,
                       row_number() over (partition by TMP.SEQUENCIA
                                          order by TMP.SEQUENCIA, TMP.PRIORIDADE, TMP.SIGLA,
                                                   TMP.CODIGO_EMPRESA, TMP.EMPRESA, TMP.LOCALIZACAO,
                                                   TMP.LINHA_PRODUCAO, TMP.PECUARISTA nulls last,
                                                   TMP.PROPRIEDADE nulls last, TMP.CIDADE nulls last,
                                                   TMP.GTA nulls last, TMP.CURRAL nulls last,
                                                   TMP.QTDE_MOTIVO_NC nulls last, TMP.DATA_CHEGADA nulls last) as INDICE_SEQUENCIA,
                       :DATA_ABATE as P_DATA_ABATE,
                       nullif(trim(TMP.QTDE_MOTIVO_NC), '') as QTDE_MOTIVO_NC
                  from TMP
                 where TMP.SITUACAO = 'C') N) Y
)SQL";

} // namespace r01
