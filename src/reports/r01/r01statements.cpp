#include "reports/r01/r01statements.h"

#include "reports/r01/r01derivation.h"

#include <QRegularExpression>

namespace r01 {

namespace {

QStringList linesOf(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// The SQLite spelling of a short statement written for PostgreSQL: schema.name becomes
// schema__name, parameter casts and byte-order collations go (SQLite compares bytes
// already), double precision is real.
QStringList sqliteSpelling(const QString &postgres)
{
    QString text = postgres;
    static const QRegularExpression schemaDot(QStringLiteral("\\b(talvo(?:_fis|_pcp|_pec|_fin|_ven)?)\\."));
    static const QRegularExpression parameterCast(QStringLiteral("cast\\((:\\w+) as (?:numeric|date|integer)\\)"));
    text.replace(schemaDot, QStringLiteral("\\1__"));
    text.replace(parameterCast, QStringLiteral("\\1"));
    text.replace(QStringLiteral(" collate \"C\""), QString());
    text.replace(QStringLiteral("double precision"), QStringLiteral("real"));
    return linesOf(text);
}

data::DialectText bothSpellings(const char *postgres)
{
    const QString text = QString::fromUtf8(postgres);
    return {sqliteSpelling(text), linesOf(text)};
}

// Q_Relatorio's select list over the derivation: the 21 fields in the report's order,
// numbers as floating point on either engine.
QStringList reportSelect(const char *derivation, const QString &real)
{
    QStringList lines{
        QStringLiteral("select Z.EMPRESA,"),
        QStringLiteral("       cast(Z.CODIGO_EMPRESA as %1) as CODIGO_EMPRESA,").arg(real),
        QStringLiteral("       Z.LINHA_PRODUCAO,"),
        QStringLiteral("       Z.P_DATA_ABATE,"),
        QStringLiteral("       Z.SEQUENCIA_QUEBRA,"),
        QStringLiteral("       Z.SEQUENCIA,"),
        QStringLiteral("       Z.CURRAL,"),
        QStringLiteral("       Z.DATA_CHEGADA,"),
        QStringLiteral("       Z.PECUARISTA,"),
        QStringLiteral("       Z.PROPRIEDADE,"),
        QStringLiteral("       Z.CIDADE,"),
        QStringLiteral("       cast(Z.QUANTIDADE_BOI as %1) as QUANTIDADE_BOI,").arg(real),
        QStringLiteral("       cast(Z.QUANTIDADE_VACA as %1) as QUANTIDADE_VACA,").arg(real),
        QStringLiteral("       cast(Z.QUANTIDADE_TOTAL as %1) as QUANTIDADE_TOTAL,").arg(real),
        QStringLiteral("       Z.SIGLA,"),
        QStringLiteral("       Z.GTA,"),
        QStringLiteral("       Z.QTDE_MOTIVO_NC,"),
        QStringLiteral("       Z.USUARIO,"),
        QStringLiteral("       cast(Z.INDICE_SEQUENCIA as %1) as INDICE_SEQUENCIA,").arg(real),
        QStringLiteral("       Z.SIF,"),
        QStringLiteral("       cast(Z.PRIORIDADE as %1) as PRIORIDADE").arg(real),
        QStringLiteral("  from ("),
    };
    lines << linesOf(QString::fromUtf8(derivation));
    lines << QStringLiteral("       ) Z")
          << QStringLiteral(" order by Z.SEQUENCIA_QUEBRA, Z.INDICE_SEQUENCIA");
    return lines;
}

QStringList stagingInsert(const char *derivation, const QString &scratchTable)
{
    QStringList lines{
        QStringLiteral("INSERT INTO %1 ( CHAVE , CARACTER, NUMERO)").arg(scratchTable),
        QStringLiteral("select 4, Z.SIGLA, sum(Z.QUANTIDADE_TOTAL)"),
        QStringLiteral("  from ("),
    };
    lines << linesOf(QString::fromUtf8(derivation));
    lines << QStringLiteral("       ) Z")
          << QStringLiteral(" group by Z.SIGLA");
    return lines;
}

const char *const linesPostgres = R"SQL(
select /*PRG#8422*/ *
  from (select l.id_linha_producao,
               l.codigo_empresa,
               l.descricao as descricao,
               case when l.codigo_empresa = talvo.pkg_talvo_get_empresa() then 1 else 2 end as campo_ordem
          from talvo_pcp.linha_producao l
          join talvo_fis.empresa e on l.codigo_empresa = e.codigo_empresa
         where l.Ativa = 1
           and talvo.permissao_empresa(e.codigo_empresa) = 1
           and l.tipo_processo = 'M') linhas
 order by campo_ordem, descricao, id_linha_producao
)SQL";

const char *const destinationsLegendPostgres = R"SQL(
select cast(DA.PRIORIDADE as double precision) as PRIORIDADE,
       DA.SIGLA,
       DA.DESCRICAO,
       cast(sum(CL.NUMERO) as double precision) as QTDE
  from talvo_pec.destino_abate DA
  join talvo.clausula_in CL on CL.CARACTER = DA.SIGLA
 where CL.CHAVE = 4
   and DA.PRIORIDADE is not null
 group by DA.PRIORIDADE, DA.SIGLA, DA.DESCRICAO
 order by DA.PRIORIDADE, DA.SIGLA collate "C", DA.DESCRICAO collate "C"
)SQL";

// Reasons of the day and line from four sources: disqualified animal records (DIA),
// heads declared on a guide beyond its animal records (SEM_DIA, reason "SB"),
// disqualified guides (GTA) and sanitary slaughters (ABATE SANITARIO).
const char *const reasonsLegendPostgres = R"SQL(
select cast(F.MOTIVO as double precision) as MOTIVO,
       F.DESCRICAO,
       cast(sum(F.QTDE) as double precision) as QTDE
  from (select M.codigo as MOTIVO, M.descricao as DESCRICAO, count(*) as QTDE
          from talvo_pec.dia D
          join talvo_pec.historico_anomalia_dia HD on HD.ID_DIA = D.ID_DIA
          join talvo_pec.motivo_desclassificacao M on HD.motivo_desclassificacao = M.sigla
         where D.ID_GTA in (select g.Id_Gta
                              from talvo_pec.gta g
                              join talvo_pec.recebimento_gado r on g.id_recebimento_gado = r.id_recebimento_gado
                              join talvo_pec.item_recebimento_gado ir on r.id_recebimento_gado = ir.id_recebimento_gado
                              join talvo_pec.lote_abate_curral lc on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
                              join talvo_pec.lote_abate l on lc.id_lote_abate = l.id_lote_abate
                              join talvo_pec.ordem_compra_gado o on r.id_ordem_compra_gado = o.id_ordem_compra_gado
                             where l.data = cast(:DATA_ABATE as date)
                               and o.id_linha_producao = cast(:id_linha_producao as numeric))
           and D.desclassificado = 1
           and M.VISIB_CURRAL = 1
           and not exists (select 1
                             from talvo_pec.gta GD
                             join talvo_pec.motivo_desclassificacao MG on MG.sigla = GD.motivo_desclassificacao
                            where GD.id_gta = D.ID_GTA
                              and GD.desclassificado = 1
                              and GD.motivo_desclassificacao = D.motivo_desclassificacao)
         group by M.codigo, M.descricao
        union all
        select M.codigo, M.descricao, sum(S.DECLARADA - S.REGISTRADA)
          from (select g.id_gta,
                       max(coalesce(g.faixa1_m,0) + coalesce(g.faixa2_m,0) + coalesce(g.faixa3_m,0) + coalesce(g.faixa4_m,0) + coalesce(g.faixa5_m,0)
                           + coalesce(g.faixa1_f,0) + coalesce(g.faixa2_f,0) + coalesce(g.faixa3_f,0) + coalesce(g.faixa4_f,0) + coalesce(g.faixa5_f,0)) as DECLARADA,
                       count(d.id_dia) as REGISTRADA
                  from talvo_pec.gta g
                  join talvo_pec.lote_abate l on g.id_lote_abate = l.id_lote_abate
                  join talvo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
                  left join talvo_pec.dia d on d.id_gta = g.id_gta
                 where g.desclassificado = 0
                   and l.data = cast(:DATA_ABATE as date)
                   and o.id_linha_producao = cast(:id_linha_producao as numeric)
                 group by g.id_gta) S
          join talvo_pec.motivo_desclassificacao M on M.sigla = 'SB'
         where S.REGISTRADA > 0
           and S.DECLARADA > S.REGISTRADA
         group by M.codigo, M.descricao
        union all
        select M.codigo, M.descricao, sum(GM.DECLARADA)
          from (select distinct g.id_gta,
                       coalesce(g.faixa1_m,0) + coalesce(g.faixa2_m,0) + coalesce(g.faixa3_m,0) + coalesce(g.faixa4_m,0) + coalesce(g.faixa5_m,0)
                       + coalesce(g.faixa1_f,0) + coalesce(g.faixa2_f,0) + coalesce(g.faixa3_f,0) + coalesce(g.faixa4_f,0) + coalesce(g.faixa5_f,0) as DECLARADA,
                       hg.motivo_desclassificacao as SIGLA
                  from talvo_pec.gta g
                  join talvo_pec.lote_abate l on g.id_lote_abate = l.id_lote_abate
                  join talvo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
                  join talvo_pec.historico_anomalia_gta hg on hg.id_gta = g.id_gta
                 where g.desclassificado = 1
                   and l.data = cast(:DATA_ABATE as date)
                   and o.id_linha_producao = cast(:id_linha_producao as numeric)) GM
          join talvo_pec.motivo_desclassificacao M on M.sigla = GM.SIGLA
         group by M.codigo, M.descricao
        union all
        select MS.ID_MOTIVO_ABATE_SANITARIO, MS.DESCRICAO, count(*)
          from talvo_pec.abate_sanitario AB
          join talvo_pec.motivo_abate_sanitario MS on MS.ID_MOTIVO_ABATE_SANITARIO = AB.ID_MOTIVO_ABATE_SANITARIO
          join talvo_pec.lote_abate LA on AB.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
          join talvo_pec.ordem_compra_gado O on O.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO
          join talvo_pec.registro_abate R on R.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
          join talvo_pec.destino_abate DA on DA.ID_DESTINO_ABATE = coalesce(R.PROCEDENCIA_CURRAL, LA.ID_DESTINO_ABATE)
         where LA.DATA = cast(:DATA_ABATE as date)
           and DA.CLASSIFICACAO_RASTREABILIDADE is not null
           and O.ID_LINHA_PRODUCAO = cast(:ID_LINHA_PRODUCAO as numeric)
         group by MS.ID_MOTIVO_ABATE_SANITARIO, MS.DESCRICAO) F
 group by F.MOTIVO, F.DESCRICAO
having sum(F.QTDE) > 0
 order by F.MOTIVO, F.DESCRICAO collate "C"
)SQL";

} // namespace

data::DialectText Q_LinhaProducao()
{
    return bothSpellings(linesPostgres);
}

data::DialectText Q_Relatorio()
{
    return {reportSelect(derivationSqlite, QStringLiteral("real")),
            reportSelect(derivationPostgres, QStringLiteral("double precision"))};
}

data::DialectText Q_InsereLegendas()
{
    return {stagingInsert(derivationSqlite, QStringLiteral("TALVO__CLAUSULA_IN")),
            stagingInsert(derivationPostgres, QStringLiteral("TALVO.CLAUSULA_IN"))};
}

data::DialectText qLegendaHabilitacoes()
{
    return bothSpellings(destinationsLegendPostgres);
}

data::DialectText Q_Legenda()
{
    return bothSpellings(reasonsLegendPostgres);
}

data::DialectText emissionFlagStatement()
{
    return {QStringList{QStringLiteral("select data_emissao_relatorio"),
                        QStringLiteral("  from talvo_pec__parametros"),
                        QStringLiteral("  where codigo_empresa = :codigo_empresa")},
            QStringList{QStringLiteral("select data_emissao_relatorio"),
                        QStringLiteral("  from talvo_pec.parametros"),
                        QStringLiteral("  where codigo_empresa = cast(:codigo_empresa as numeric)")}};
}

const QList<ReportField> &reportFields()
{
    static const QList<ReportField> fields = {
        {QStringLiteral("EMPRESA"), FieldKind::Text},
        {QStringLiteral("CODIGO_EMPRESA"), FieldKind::Number},
        {QStringLiteral("LINHA_PRODUCAO"), FieldKind::Text},
        {QStringLiteral("P_DATA_ABATE"), FieldKind::DateTime},
        {QStringLiteral("SEQUENCIA_QUEBRA"), FieldKind::Integer},
        {QStringLiteral("SEQUENCIA"), FieldKind::Text},
        {QStringLiteral("CURRAL"), FieldKind::Text},
        {QStringLiteral("DATA_CHEGADA"), FieldKind::DateTime},
        {QStringLiteral("PECUARISTA"), FieldKind::Text},
        {QStringLiteral("PROPRIEDADE"), FieldKind::Text},
        {QStringLiteral("CIDADE"), FieldKind::Text},
        {QStringLiteral("QUANTIDADE_BOI"), FieldKind::Number},
        {QStringLiteral("QUANTIDADE_VACA"), FieldKind::Number},
        {QStringLiteral("QUANTIDADE_TOTAL"), FieldKind::Number},
        {QStringLiteral("SIGLA"), FieldKind::Text},
        {QStringLiteral("GTA"), FieldKind::Text},
        {QStringLiteral("QTDE_MOTIVO_NC"), FieldKind::Text},
        {QStringLiteral("USUARIO"), FieldKind::Text},
        {QStringLiteral("INDICE_SEQUENCIA"), FieldKind::Number},
        {QStringLiteral("SIF"), FieldKind::Text},
        {QStringLiteral("PRIORIDADE"), FieldKind::Number},
    };
    return fields;
}

} // namespace r01
