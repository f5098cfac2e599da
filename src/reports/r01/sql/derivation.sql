-- Q_Deriva: the day's report rows (layers 1 to 7), written with PostgreSQL's names.
-- A {name} is a fragment of r01derivation.cpp, spelled per engine; {pen_heads} and
-- {declared_heads} are the sums of r01::withSums(). Parameters ID_LINHA_PRODUCAO,
-- DATA_ABATE (date), P_LISTAR_GTA_SERIE (1 every guide number, 0 ranges).
--
-- R, layer 1 (recebimento): one row per lot and guide of the day and line, with the
-- property, city, latest arrival to the minute and the pen allocations counted by sex.
-- B, layer 2: the guides with per-animal records give one row per record, the guides
-- without any one row per lot and guide (a left join in place of the two branches of a
-- union: a guide never counts both ways); each row with its next destination
-- ({record_destination}: on SQLite the destination function, called once per row, in a
-- materialised CTE so no planner repeats it inside a join condition).
-- X, layers 3 and 4: per lot and destination, the counts summed and the latest arrival;
-- on SQLite the lot's text functions run once per group (materialised, so the planner cannot
-- inline or repeat them per record), the cattle owner among them (the lot's name
-- function, else the order's entity A when the order has no owner, else the order's name
-- function). Every table of X is reached by its key from B's rows, so the plan is the
-- same whether or not the planner has statistics (a lot-level CTE joined here was
-- scanned once per record by SQLite without them). Summing per arrival first and then per
-- lot, as the report's layers describe it, gives the same sums and the same latest arrival.
-- TMP, layer 5: rows with heads, merged. Layer 6: numbering within the sequence.
-- Layer 7 (Y): the lot's texts on the middle row only.
--
-- Null parts of a concatenation count as empty (concat()); text columns that are
-- ordered compare byte by byte (collate "C") and nulls sort last, so both engines
-- number the rows alike.
with R as materialized (
  select t.id_lote_abate, t.id_gta, t.max_data_chegada, t.quantidade_macho, t.quantidade_femea,
         pr.descricao as descricao_propriedade,
         concat(ci.descricao, '-', ci.uf) as cidade
    from (select l.id_lote_abate, g.id_gta,
                 max(r.id_propriedade_rural) as id_propriedade_rural,
                 max({arrival_to_the_minute}) as max_data_chegada,
                 sum(case when eg.sexo = 'M'
                          then {pen_heads}
                          else 0 end) as quantidade_macho,
                 sum(case when eg.sexo = 'F'
                          then {pen_heads}
                          else 0 end) as quantidade_femea
            from talvo_pec.lote_abate l
            join talvo_pec.lote_abate_curral lc on l.id_lote_abate = lc.id_lote_abate
            join talvo_pec.item_recebimento_gado ir on lc.id_item_recebimento_gado = ir.id_item_recebimento_gado
            join talvo_pec.recebimento_gado r on r.id_recebimento_gado = ir.id_recebimento_gado
            join talvo_pec.ordem_compra_gado oc on oc.id_ordem_compra_gado = r.id_ordem_compra_gado
            join talvo_pec.gta g on g.id_recebimento_gado = r.id_recebimento_gado
            join talvo_pec.especie_gado eg on ir.id_especie_gado = eg.id_especie_gado
           where oc.id_linha_producao = cast(:id_linha_producao as numeric)
             and lc.situacao = 'C'
             and l.data = cast(:data_abate as date)
           group by l.id_lote_abate, g.id_gta) t
    join talvo_pec.propriedade_rural pr on t.id_propriedade_rural = pr.id_propriedade_rural
    join talvo_fin.cep cep on cep.cep = pr.cep
    join talvo_fin.cidade ci on ci.id_cidade = cep.codigo_cidade
),
{lot_texts}B as materialized (
  select R.id_lote_abate, R.id_gta, R.max_data_chegada, R.descricao_propriedade, R.cidade,
         case when D.ID_DIA is null then R.quantidade_macho when D.SEXO = 'M' then 1 else 0 end as QUANTIDADE_BOI,
         case when D.ID_DIA is null then R.quantidade_femea when D.SEXO = 'F' then 1 else 0 end as QUANTIDADE_VACA,
         {record_destination} as ID_DESTINO_ABATE
    from R
    left join talvo_pec.dia D on D.ID_GTA = R.id_gta{record_destination_joins}
),
X as materialized (
  select U.CODIGO_EMPRESA, U.EMPRESA, U.LOCALIZACAO, U.SEQUENCIA, U.LINHA_PRODUCAO,
         coalesce(substr(talvo_pec.pkg_lote_abate_nome_pecuarista_lote(U.ID_LOTE_ABATE), 1, 200),
                  case when U.ID_ENTIDADE_PROPRIETARIO is null then U.NOME_ACESSOR end,
                  substr(talvo_pec.pkg_lote_abate_nome_pecuarista(U.ID_ORDEM_COMPRA_GADO), 1, 200)) as PECUARISTA,
         U.PROPRIEDADE, U.CIDADE, U.SITUACAO, U.SIGLA, U.PRIORIDADE,
         {lot_guides} as GTA,
         {lot_pens} as CURRAL,
         sum(U.QUANTIDADE_BOI) as QUANTIDADE_BOI,
         sum(U.QUANTIDADE_VACA) as QUANTIDADE_VACA,
         {lot_reasons} as QTDE_MOTIVO_NC,
         max(U.DATA_CHEGADA) as DATA_CHEGADA
    from (select L.ID_LOTE_ABATE,
                 E.CODIGO_EMPRESA,
                 concat(E.CODIGO_EMPRESA, ' - ', E.RAZAO_SOCIAL) as EMPRESA,
                 case when LI.SIF is not null and LI.LOCAL_PRODUCAO is not null
                      then concat(LI.SIF, ' - ', LI.LOCAL_PRODUCAO)
                      else concat(E.SIF, ' - ', coalesce(LI.LOCAL_PRODUCAO, concat(E.CIDADE, '-', E.UF)))
                 end as LOCALIZACAO,
                 L.SEQUENCIA,
                 L.ID_ORDEM_COMPRA_GADO,
                 concat(LI.ID_LINHA_PRODUCAO, ' - ', LI.DESCRICAO) as LINHA_PRODUCAO,
                 O.ID_ENTIDADE_PROPRIETARIO,
                 A.NOME as NOME_ACESSOR,
                 B.descricao_propriedade as PROPRIEDADE,
                 B.cidade as CIDADE,
                 DA.ID_DESTINO_ABATE,
                 DA.SIGLA,
                 coalesce(DA.PRIORIDADE, 99) as PRIORIDADE,
                 'C' as SITUACAO,
                 B.max_data_chegada as DATA_CHEGADA,
                 L.ID_DESTINO_ABATE as DESTINO_ABATE,
                 B.QUANTIDADE_BOI,
                 B.QUANTIDADE_VACA{lot_texts_columns}
            from B
            join talvo_pec.lote_abate L on L.ID_LOTE_ABATE = B.id_lote_abate
            join talvo_pec.ordem_compra_gado O on L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
            left join talvo_ven.entidade A on A.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR
            {lot_texts_join}
            join talvo_pcp.linha_producao LI on O.ID_LINHA_PRODUCAO = LI.ID_LINHA_PRODUCAO
            join talvo_fis.empresa E on O.CODIGO_EMPRESA = E.CODIGO_EMPRESA
            join talvo_pec.destino_abate DA on DA.ID_DESTINO_ABATE = B.ID_DESTINO_ABATE
           where L.DATA = cast(:DATA_ABATE as date)
             and LI.ID_LINHA_PRODUCAO = cast(:ID_LINHA_PRODUCAO as numeric)
             and DA.CLASSIFICACAO_RASTREABILIDADE is not null) U
   group by U.ID_LOTE_ABATE, U.CODIGO_EMPRESA, U.EMPRESA, U.LOCALIZACAO, U.SEQUENCIA,
            U.ID_ORDEM_COMPRA_GADO, U.LINHA_PRODUCAO, U.ID_ENTIDADE_PROPRIETARIO, U.NOME_ACESSOR, U.PROPRIEDADE, U.CIDADE,
            U.ID_DESTINO_ABATE, U.SIGLA, U.PRIORIDADE, U.SITUACAO, U.DESTINO_ABATE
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
                       concat('Serviço de Inspeção Federal - ', TMP.LOCALIZACAO) as SIF,
                       trim(talvo.usuario()) as USUARIO,
                       TMP.QUANTIDADE_BOI + TMP.QUANTIDADE_VACA as QUANTIDADE_TOTAL,
                       row_number() over (partition by TMP.SEQUENCIA
                                          order by TMP.SEQUENCIA, TMP.PRIORIDADE, TMP.SIGLA collate "C",
                                                   TMP.CODIGO_EMPRESA, TMP.EMPRESA collate "C", TMP.LOCALIZACAO collate "C",
                                                   TMP.LINHA_PRODUCAO collate "C", TMP.PECUARISTA collate "C" nulls last,
                                                   TMP.PROPRIEDADE collate "C" nulls last, TMP.CIDADE collate "C" nulls last,
                                                   TMP.GTA collate "C" nulls last, TMP.CURRAL collate "C" nulls last,
                                                   TMP.QTDE_MOTIVO_NC collate "C" nulls last, TMP.DATA_CHEGADA nulls last) as INDICE_SEQUENCIA,
                       cast(:DATA_ABATE as date) as P_DATA_ABATE,
                       nullif(trim(TMP.QTDE_MOTIVO_NC), '') as QTDE_MOTIVO_NC
                  from TMP
                 where TMP.SITUACAO = 'C') N) Y
