#include "reports/r01/r01derivation.h"

#include "data/hostroutines.h"

namespace r01 {

namespace {

// What the two engines spell differently inside the derivation, beyond the names and
// casts that data::spelled() handles. A fragment stands in the text as {name}.
struct Fragment
{
    const char *name;
    const char *postgres;
    const char *sqlite;
};

const Fragment fragments[] = {
    // The receiving's arrival to the minute, still a date and time (seconds dropped).
    // SQLite keeps date-times as ISO texts, which compare in time order.
    {"arrival_to_the_minute", "date_trunc('minute', r.data_chegada)", "strftime('%Y-%m-%d %H:%M:00', r.data_chegada)"},
    // The destination of each row of B: the record's latest anomaly entry naming one, else
    // the guide's, else the lot's. SQLite's routine reads its kept statements, one index
    // step each; on PostgreSQL a routine call per record cost more than the rest of the
    // statement, so the latest entries of the day's records and guides are taken once, in
    // HDD and HGD below, and joined.
    {"record_destination", "coalesce(HDD.id_destino_abate, HGD.id_destino_abate, LD.id_destino_abate)",
     "talvo_pec.pkg_historico_anomalia_dia_retorna_proxima_procedencia(R.id_gta, coalesce(D.ID_DIA, 0), R.id_lote_abate)"},
    {"record_destination_joins", R"SQL(
    left join HDD on HDD.id_dia = D.ID_DIA
    left join HGD on HGD.id_gta = R.id_gta
    left join talvo_pec.lote_abate LD on LD.id_lote_abate = R.id_lote_abate)SQL", ""},
    // The lot's texts (guide numbers, pens, pre-slaughter non-conformities). On PostgreSQL
    // they are worked out for all the day's lots at once, in LT below, as the routines
    // of the same names give them; SQLite calls its routines once per group of X.
    {"lot_guides", "substr(max(U.LOTE_GTA), 1, 500)",
     "substr(talvo_pec.pkg_registro_abate_gta_lote_abate(U.ID_ORDEM_COMPRA_GADO, U.ID_LOTE_ABATE, cast(:P_LISTAR_GTA_SERIE as numeric)), 1, 500)"},
    {"lot_pens", "max(U.LOTE_CURRAL)", "talvo_pec.pkg_lote_abate_currais(U.ID_LOTE_ABATE)"},
    {"lot_reasons", "max(U.LOTE_MOTIVO)", "talvo_pec.pkg_dia_motivo_nc_pre_abate(U.ID_ORDEM_COMPRA_GADO, U.ID_LOTE_ABATE, 0, U.DESTINO_ABATE)"},
    {"lot_texts_columns", ",\n                 LT.GTA as LOTE_GTA, LT.CURRAL as LOTE_CURRAL, LT.MOTIVO as LOTE_MOTIVO", ""},
    {"lot_texts_join", "left join LT on LT.ID_LOTE_ABATE = L.ID_LOTE_ABATE", ""},
    // LO: the day's lots of the line. GL: each lot's guides, linked to it directly or
    // through its confirmed pen allocations, received for the lot's purchase order.
    // LG: the guide numbers in ascending order, every number (P_LISTAR_GTA_SERIE 1) or
    // runs of consecutive numbers as "first-last" (a number less its rank is the same
    // along a run). LC: the pens, shorter names first. OC: the non-conformities of the
    // lot's guides (disqualified records one each, disqualified guides without records
    // their declared heads) with each one's next destination; LM: per reason visible at
    // the pens, of the lot's own destination, "count - reason" lines, most first.
    // GA: the guides of the day (of R and of GL); HDD and HGD: the destination of the
    // latest anomaly entry naming one, of each of their records and of each guide.
    {"lot_texts", R"SQL(LO as materialized (
  select l.id_lote_abate, l.id_ordem_compra_gado, l.id_destino_abate
    from talvo_pec.lote_abate l
    join talvo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
   where l.data = cast(:DATA_ABATE as date)
     and o.id_linha_producao = cast(:ID_LINHA_PRODUCAO as numeric)
),
GL as materialized (
  select LO.id_lote_abate, LO.id_destino_abate, g.id_gta
    from LO
    join talvo_pec.gta g on g.id_lote_abate = LO.id_lote_abate
    join talvo_pec.recebimento_gado r on r.id_recebimento_gado = g.id_recebimento_gado
   where r.id_ordem_compra_gado = LO.id_ordem_compra_gado
  union
  select LO.id_lote_abate, LO.id_destino_abate, g.id_gta
    from LO
    join talvo_pec.lote_abate_curral lc on lc.id_lote_abate = LO.id_lote_abate
    join talvo_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
    join talvo_pec.gta g on g.id_recebimento_gado = ir.id_recebimento_gado
    join talvo_pec.recebimento_gado r on r.id_recebimento_gado = g.id_recebimento_gado
   where lc.situacao = 'C'
     and r.id_ordem_compra_gado = LO.id_ordem_compra_gado
),
GN as (
  select distinct GL.id_lote_abate, g.numero
    from GL
    join talvo_pec.gta g on g.id_gta = GL.id_gta
),
LG as (
  select GN.id_lote_abate, string_agg(cast(GN.numero as text), ', ' order by GN.numero) as GTA
    from GN
   where coalesce(cast(:P_LISTAR_GTA_SERIE as numeric), 0) = 1
   group by GN.id_lote_abate
  union all
  select I.id_lote_abate,
         string_agg(case when I.ULTIMO > I.PRIMEIRO then concat(I.PRIMEIRO, '-', I.ULTIMO) else cast(I.PRIMEIRO as text) end,
                    ', ' order by I.PRIMEIRO) as GTA
    from (select S.id_lote_abate, min(S.numero) as PRIMEIRO, max(S.numero) as ULTIMO
            from (select GN.id_lote_abate, GN.numero,
                         GN.numero - row_number() over (partition by GN.id_lote_abate order by GN.numero) as ILHA
                    from GN) S
           group by S.id_lote_abate, S.ILHA) I
   where coalesce(cast(:P_LISTAR_GTA_SERIE as numeric), 0) <> 1
   group by I.id_lote_abate
),
LC as (
  select C.id_lote_abate, string_agg(C.curral, ', ' order by length(C.curral), C.curral collate "C") as CURRAL
    from (select distinct lc.id_lote_abate, lc.curral
            from LO
            join talvo_pec.lote_abate_curral lc on lc.id_lote_abate = LO.id_lote_abate
           where lc.situacao = 'C') C
   group by C.id_lote_abate
),
GA as materialized (
  select R.id_gta from R
  union
  select GL.id_gta from GL
),
HDD as materialized (
  select distinct on (hd.id_dia) hd.id_dia, hd.id_destino_abate
    from GA
    join talvo_pec.dia d on d.id_gta = GA.id_gta
    join talvo_pec.historico_anomalia_dia hd on hd.id_dia = d.id_dia
   where hd.id_destino_abate is not null
   order by hd.id_dia, hd.data_hora desc, hd.id_historico_anomalia_dia desc
),
HGD as materialized (
  select distinct on (hg.id_gta) hg.id_gta, hg.id_destino_abate
    from GA
    join talvo_pec.historico_anomalia_gta hg on hg.id_gta = GA.id_gta
   where hg.id_destino_abate is not null
   order by hg.id_gta, hg.data_hora desc, hg.id_historico_anomalia_gta desc
),
OC as (
  select GL.id_lote_abate, GL.id_destino_abate as destino_lote, d.motivo_desclassificacao as sigla, cast(1 as numeric) as quantidade,
         coalesce(HDD.id_destino_abate, HGD.id_destino_abate, GL.id_destino_abate) as destino
    from GL
    join talvo_pec.dia d on d.id_gta = GL.id_gta
    left join HDD on HDD.id_dia = d.id_dia
    left join HGD on HGD.id_gta = d.id_gta
   where d.desclassificado = 1 and d.motivo_desclassificacao is not null
  union all
  select GL.id_lote_abate, GL.id_destino_abate, g.motivo_desclassificacao,
         {declared_heads},
         coalesce(HGD.id_destino_abate, GL.id_destino_abate)
    from GL
    join talvo_pec.gta g on g.id_gta = GL.id_gta
    left join HGD on HGD.id_gta = g.id_gta
   where g.desclassificado = 1 and g.motivo_desclassificacao is not null
     and not exists (select 1 from talvo_pec.dia d where d.id_gta = g.id_gta)
),
LM as (
  select T.id_lote_abate, string_agg(concat(T.TOTAL, ' - ', T.sigla), chr(10) order by T.TOTAL desc, T.sigla collate "C") as MOTIVO
    from (select OC.id_lote_abate, OC.sigla, sum(OC.quantidade) as TOTAL
            from OC
           where exists (select 1 from talvo_pec.motivo_desclassificacao m where m.sigla = OC.sigla and m.visib_curral = 1)
             and (coalesce(OC.destino_lote, 0) = 0 or OC.destino = OC.destino_lote)
           group by OC.id_lote_abate, OC.sigla
          having sum(OC.quantidade) > 0) T
   group by T.id_lote_abate
),
LT as materialized (
  select LO.id_lote_abate, LG.GTA, LC.CURRAL, LM.MOTIVO
    from LO
    left join LG on LG.id_lote_abate = LO.id_lote_abate
    left join LC on LC.id_lote_abate = LO.id_lote_abate
    left join LM on LM.id_lote_abate = LO.id_lote_abate
),
)SQL", ""},
};

// The day's report rows, written with PostgreSQL's names.
//
// R, layer 1 (recebimento): one row per lot and guide of the day and line, with the
// property, city, latest arrival to the minute and the pen allocations counted by sex.
// B, layer 2: the guides with per-animal records give one row per record, the guides
// without any one row per lot and guide (a left join in place of the two branches of a
// union: a guide never counts both ways); each row with its next destination
// ({record_destination}: on SQLite the destination function, called once per row, in a
// materialised CTE so no planner repeats it inside a join condition).
// X, layers 3 and 4: per lot and destination, the counts summed and the latest arrival;
// on SQLite the lot's text functions run once per group (materialised, so the planner cannot
// inline or repeat them per record), the cattle owner among them (the lot's name
// function, else the order's entity A when the order has no owner, else the order's name
// function). Every table of X is reached by its key from B's rows, so the plan is the
// same whether or not the planner has statistics (a lot-level CTE joined here was
// scanned once per record by SQLite without them). Summing per arrival first and then per lot, as the
// report's layers describe it, gives the same sums and the same latest arrival.
// TMP, layer 5: rows with heads, merged. Layer 6: numbering within the sequence.
// Layer 7 (Y): the lot's texts on the middle row only.
//
// Null parts of a concatenation count as empty (concat()); text columns that are
// ordered compare byte by byte (collate "C") and nulls sort last, so both engines
// number the rows alike.
const char *const derivationText = R"SQL(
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
)SQL";

} // namespace

QString withSums(QString text)
{
    QStringList declared;
    for (const char sex : {'m', 'f'}) {
        for (int band = 1; band <= 5; ++band)
            declared << QStringLiteral("coalesce(g.faixa%1_%2,0)").arg(band).arg(QLatin1Char(sex));
    }
    text.replace(QStringLiteral("{declared_heads}"), declared.join(QStringLiteral(" + ")));
    text.replace(QStringLiteral("{pen_heads}"), QStringLiteral("coalesce(lc.quantidade, 0) + coalesce(lc.quantidade_rejeitado, 0)"
                                                               " + coalesce(lc.quantidade_emergencia, 0) + coalesce(lc.quantidade_morto, 0)"));
    return text;
}

QString derivation(data::Dialect dialect)
{
    QString text = QString::fromUtf8(derivationText);
    for (const Fragment &fragment : fragments) {
        text.replace(QLatin1Char('{') + QLatin1String(fragment.name) + QLatin1Char('}'),
                     QString::fromUtf8(dialect == data::Dialect::Postgres ? fragment.postgres : fragment.sqlite));
    }
    return data::spelled(dialect, withSums(text));
}

} // namespace r01
