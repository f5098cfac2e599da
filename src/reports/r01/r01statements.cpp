#include "reports/r01/r01statements.h"

#include "reports/r01/r01derivation.h"

#include "data/hostroutines.h"

namespace r01 {

namespace {

// The session's table of the derived rows: one per report row, the derivation's columns
// as it gives them. Temporary, so each database session has its own. The statements
// below that read it name it as it stands.
const char *const derivedTable = "r01_relatorio";

struct DerivedColumn
{
    const char *name;
    const char *postgresType; // SQLite keeps each value as the derivation gives it
};

const DerivedColumn derivedColumns[] = {
    {"SEQUENCIA_QUEBRA", "integer"}, {"SEQUENCIA", "text"}, {"CURRAL", "text"}, {"DATA_CHEGADA", "timestamp(0)"},
    {"PECUARISTA", "text"}, {"PROPRIEDADE", "text"}, {"CIDADE", "text"}, {"QUANTIDADE_BOI", "numeric"},
    {"QUANTIDADE_VACA", "numeric"}, {"QUANTIDADE_TOTAL", "numeric"}, {"SIGLA", "text"}, {"GTA", "text"},
    {"QTDE_MOTIVO_NC", "text"}, {"USUARIO", "text"}, {"INDICE_SEQUENCIA", "bigint"}, {"SIF", "text"},
    {"PRIORIDADE", "numeric"}, {"CODIGO_EMPRESA", "numeric"}, {"EMPRESA", "text"}, {"LINHA_PRODUCAO", "text"},
    {"P_DATA_ABATE", "date"},
};

QString derivedColumnList()
{
    QStringList names;
    for (const DerivedColumn &column : derivedColumns)
        names << QString::fromLatin1(column.name);
    return names.join(QStringLiteral(", "));
}

QStringList derivationInsert(data::Dialect dialect)
{
    QStringList lines{QStringLiteral("insert into %1 (%2)").arg(QLatin1String(derivedTable), derivedColumnList()),
                      QStringLiteral("select %1").arg(derivedColumnList()),
                      QStringLiteral("  from (")};
    lines << data::statementLines(derivation(dialect));
    lines << QStringLiteral("       ) Z");
    return lines;
}

// Q_Relatorio's select list over the derived rows: the 21 fields in the report's order,
// numbers as floating point on either engine.
const char *const reportSelect = R"SQL(
select Z.EMPRESA,
       cast(Z.CODIGO_EMPRESA as double precision) as CODIGO_EMPRESA,
       Z.LINHA_PRODUCAO,
       Z.P_DATA_ABATE,
       Z.SEQUENCIA_QUEBRA,
       Z.SEQUENCIA,
       Z.CURRAL,
       Z.DATA_CHEGADA,
       Z.PECUARISTA,
       Z.PROPRIEDADE,
       Z.CIDADE,
       cast(Z.QUANTIDADE_BOI as double precision) as QUANTIDADE_BOI,
       cast(Z.QUANTIDADE_VACA as double precision) as QUANTIDADE_VACA,
       cast(Z.QUANTIDADE_TOTAL as double precision) as QUANTIDADE_TOTAL,
       Z.SIGLA,
       Z.GTA,
       Z.QTDE_MOTIVO_NC,
       Z.USUARIO,
       cast(Z.INDICE_SEQUENCIA as double precision) as INDICE_SEQUENCIA,
       Z.SIF,
       cast(Z.PRIORIDADE as double precision) as PRIORIDADE
  from r01_relatorio Z
 order by Z.SEQUENCIA_QUEBRA, Z.INDICE_SEQUENCIA
)SQL";

// The head count per destination abbreviation of the derived rows, under key 4.
const char *const stagingInsert = R"SQL(
INSERT INTO TALVO.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO)
select 4, Z.SIGLA, sum(Z.QUANTIDADE_TOTAL)
  from r01_relatorio Z
 group by Z.SIGLA
)SQL";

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
    return data::bothDialects(QString::fromUtf8(linesPostgres));
}

QString derivedRowsTable(data::Dialect dialect)
{
    QStringList columns;
    for (const DerivedColumn &column : derivedColumns) {
        columns << (dialect == data::Dialect::Postgres ? QStringLiteral("%1 %2").arg(QLatin1String(column.name), QLatin1String(column.postgresType))
                                                       : QString::fromLatin1(column.name));
    }
    const QString table = QLatin1String(derivedTable);
    if (dialect == data::Dialect::Sqlite)
        return QStringLiteral("create temp table if not exists %1 (%2)").arg(table, columns.join(QStringLiteral(", ")));
    // PostgreSQL's "if not exists" sends a notice when the table is there: the block is silent.
    return QStringLiteral("do $$ begin create temp table %1 (%2); exception when duplicate_table then null; end $$")
        .arg(table, columns.join(QStringLiteral(", ")));
}

QString clearDerivedRows(data::Dialect dialect)
{
    // A temporary table is never vacuumed: PostgreSQL empties it without leaving dead rows.
    return dialect == data::Dialect::Postgres ? QStringLiteral("truncate %1").arg(QLatin1String(derivedTable))
                                              : QStringLiteral("delete from %1").arg(QLatin1String(derivedTable));
}

data::DialectText Q_Deriva()
{
    return {derivationInsert(data::Dialect::Sqlite), derivationInsert(data::Dialect::Postgres)};
}

data::DialectText Q_Relatorio()
{
    return data::bothDialects(QString::fromUtf8(reportSelect));
}

data::DialectText Q_InsereLegendas()
{
    return data::bothDialects(QString::fromUtf8(stagingInsert));
}

data::DialectText qLegendaHabilitacoes()
{
    return data::bothDialects(QString::fromUtf8(destinationsLegendPostgres));
}

data::DialectText Q_Legenda()
{
    return data::bothDialects(QString::fromUtf8(reasonsLegendPostgres));
}

data::DialectText emissionFlagStatement()
{
    return data::bothDialects(QStringLiteral("select data_emissao_relatorio\n"
                                             "  from talvo_pec.parametros\n"
                                             "  where codigo_empresa = cast(:codigo_empresa as numeric)"));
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
