#include "reports/r01/r01statements.h"

#include "reports/r01/r01derivation.h"

#include "data/hostroutines.h"

namespace r01 {

namespace {

// The session's table of the derived rows: one per report row, the fields as the
// derivation gives them. Temporary, so each database session has its own.
const QString DerivedTable = QStringLiteral("r01_relatorio");

QString derivedColumnList()
{
    QStringList names;
    for (const ReportField &field : reportFields())
        names << field.name;
    return names.join(QStringLiteral(", "));
}

QStringList derivationInsert(data::Dialect dialect)
{
    QStringList lines{QStringLiteral("insert into %1 (%2)").arg(DerivedTable, derivedColumnList()),
                      QStringLiteral("select %1").arg(derivedColumnList()),
                      QStringLiteral("  from (")};
    lines << data::statementLines(derivation(dialect));
    lines << QStringLiteral("       ) Z");
    return lines;
}

// Q_Relatorio over the derived rows: the fields in the report's order, numbers as
// floating point on either engine.
QString reportSelect()
{
    QStringList columns;
    for (const ReportField &field : reportFields()) {
        columns << (field.kind == FieldKind::Number ? QStringLiteral("cast(Z.%1 as double precision) as %1").arg(field.name)
                                                    : QStringLiteral("Z.%1").arg(field.name));
    }
    return QStringLiteral("select %1\n  from %2 Z\n order by Z.SEQUENCIA_QUEBRA, Z.INDICE_SEQUENCIA")
        .arg(columns.join(QStringLiteral(",\n       ")), DerivedTable);
}

// The head count per destination abbreviation of the derived rows, under key 4.
QString stagingInsert()
{
    return QStringLiteral("INSERT INTO TALVO.CLAUSULA_IN ( CHAVE , CARACTER, NUMERO)\n"
                          "select 4, Z.SIGLA, sum(Z.QUANTIDADE_TOTAL)\n"
                          "  from %1 Z\n"
                          " group by Z.SIGLA")
        .arg(DerivedTable);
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

// Reasons of the day and line from four sources (the sums as withSums() gives them): disqualified animal records (DIA),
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
                       max({declared_heads}) as DECLARADA,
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
                       {declared_heads} as DECLARADA,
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
    for (const ReportField &field : reportFields())
        columns << (dialect == data::Dialect::Postgres ? QStringLiteral("%1 %2").arg(field.name, field.storedAs) : field.name);
    if (dialect == data::Dialect::Sqlite)
        return QStringLiteral("create temp table if not exists %1 (%2)").arg(DerivedTable, columns.join(QStringLiteral(", ")));
    // PostgreSQL's "if not exists" sends a notice when the table is there: the block is silent.
    return QStringLiteral("do $$ begin create temp table %1 (%2); exception when duplicate_table then null; end $$")
        .arg(DerivedTable, columns.join(QStringLiteral(", ")));
}

QString clearDerivedRows(data::Dialect dialect)
{
    // A temporary table is never vacuumed: PostgreSQL empties it without leaving dead rows.
    return dialect == data::Dialect::Postgres ? QStringLiteral("truncate %1").arg(DerivedTable) : QStringLiteral("delete from %1").arg(DerivedTable);
}

data::DialectText Q_Deriva()
{
    return {derivationInsert(data::Dialect::Sqlite), derivationInsert(data::Dialect::Postgres)};
}

data::DialectText Q_Relatorio()
{
    return data::bothDialects(reportSelect());
}

data::DialectText Q_InsereLegendas()
{
    return data::bothDialects(stagingInsert());
}

data::DialectText qLegendaHabilitacoes()
{
    return data::bothDialects(QString::fromUtf8(destinationsLegendPostgres));
}

data::DialectText Q_Legenda()
{
    return data::bothDialects(withSums(QString::fromUtf8(reasonsLegendPostgres)));
}

data::DialectText emissionFlagStatement()
{
    return data::bothDialects(QStringLiteral("select data_emissao_relatorio\n"
                                             "  from talvo_pec.parametros\n"
                                             "  where codigo_empresa = cast(:codigo_empresa as numeric)"));
}

data::DialectText companyNameStatement()
{
    return data::bothDialects(QStringLiteral("select concat(codigo_empresa, ' - ', razao_social) as EMPRESA, trim(talvo.usuario()) as USUARIO\n"
                                             "  from talvo_fis.empresa\n"
                                             "  where codigo_empresa = cast(:codigo_empresa as numeric)"));
}

const QList<ReportField> &reportFields()
{
    const auto field = [](const char *name, FieldKind kind, const char *storedAs, const QString &heading = QString()) {
        return ReportField{QString::fromLatin1(name), kind, QString::fromLatin1(storedAs), heading, kind};
    };
    // The lot's number, printed on the lot's middle row, is a number in the workbook.
    ReportField lot = field("SEQUENCIA", FieldKind::Text, "text");
    lot.workbookKind = FieldKind::Integer;
    static const QList<ReportField> fields = {
        field("EMPRESA", FieldKind::Text, "text", QStringLiteral("Empresa")),
        field("CODIGO_EMPRESA", FieldKind::Number, "numeric", QStringLiteral("Código da Empresa")),
        field("LINHA_PRODUCAO", FieldKind::Text, "text", QStringLiteral("Linha de Produção")),
        field("P_DATA_ABATE", FieldKind::DateTime, "date", QStringLiteral("Data do Abate")),
        field("SEQUENCIA_QUEBRA", FieldKind::Integer, "integer", QStringLiteral("Lote (todas as linhas)")),
        lot,
        field("CURRAL", FieldKind::Text, "text"),
        field("DATA_CHEGADA", FieldKind::DateTime, "timestamp(0)"),
        field("PECUARISTA", FieldKind::Text, "text"),
        field("PROPRIEDADE", FieldKind::Text, "text"),
        field("CIDADE", FieldKind::Text, "text"),
        field("QUANTIDADE_BOI", FieldKind::Number, "numeric"),
        field("QUANTIDADE_VACA", FieldKind::Number, "numeric"),
        field("QUANTIDADE_TOTAL", FieldKind::Number, "numeric"),
        field("SIGLA", FieldKind::Text, "text"),
        field("GTA", FieldKind::Text, "text"),
        field("QTDE_MOTIVO_NC", FieldKind::Text, "text"),
        field("USUARIO", FieldKind::Text, "text", QStringLiteral("Usuário")),
        field("INDICE_SEQUENCIA", FieldKind::Number, "bigint", QStringLiteral("Ordem no Lote")),
        field("SIF", FieldKind::Text, "text", QStringLiteral("Inspeção Federal")),
        field("PRIORIDADE", FieldKind::Number, "numeric", QStringLiteral("Prioridade da Habilitação")),
    };
    return fields;
}

} // namespace r01
