#include "reports/r01/r01statements.h"

#include "reports/r01/r01derivation.h"
#include "reports/r01/statementfile.h"

#include "data/hostroutines.h"

namespace r01 {

namespace {

// The session's table of the derived rows: one per report row, the fields as the
// derivation gives them. Temporary, so each database session has its own. The
// statements made here from the field list name it; so does sql/legend_staging.sql.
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

} // namespace

data::DialectText Q_LinhaProducao()
{
    return data::bothDialects(statementFile(QStringLiteral("production_lines")));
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
    return data::bothDialects(statementFile(QStringLiteral("legend_staging")));
}

data::DialectText qLegendaHabilitacoes()
{
    return data::bothDialects(statementFile(QStringLiteral("destinations_legend")));
}

data::DialectText Q_Legenda()
{
    return data::bothDialects(withSums(statementFile(QStringLiteral("reasons_legend"))));
}

data::DialectText emissionFlagStatement()
{
    return data::bothDialects(statementFile(QStringLiteral("emission_flag")));
}

data::DialectText companyNameStatement()
{
    return data::bothDialects(statementFile(QStringLiteral("company_name")));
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
