#pragma once

#include "data/dialect.h"

#include <QList>
#include <QString>

namespace r01 {

// The statements of the R01 dialog, each written once with PostgreSQL's spelling
// (data::spelled() gives SQLite's). Every text is fixed; a run changes only the named
// parameters. The fixed texts are the files of sql/ (statementfile.h); those made from
// the field list (the derived rows' table, the report rows) are made here.

// Production lines the user may choose: active, process type "M", of a company the
// session may see; the current company's lines first. Columns ID_LINHA_PRODUCAO,
// CODIGO_EMPRESA, DESCRICAO, CAMPO_ORDEM.
data::DialectText Q_LinhaProducao();

// A run derives the day once into a temporary table of the session (the derived rows),
// from which both the report rows and the legend staging read.
// derivedRowsTable(): a script that creates the table when the session has none yet.
// clearDerivedRows(): a script that empties it.
QString derivedRowsTable(data::Dialect dialect);
QString clearDerivedRows(data::Dialect dialect);

// Fills the derived rows with the report rows of one line and slaughter date.
// Parameters ID_LINHA_PRODUCAO (float), DATA_ABATE (date), P_LISTAR_GTA_SERIE (float: 1
// every guide number, 0 ranges).
data::DialectText Q_Deriva();

// The report rows, read from the derived rows: ordered by SEQUENCIA_QUEBRA, then
// INDICE_SEQUENCIA; columns as reportFields(). No parameters.
data::DialectText Q_Relatorio();

// Stages the head count per destination abbreviation of the derived rows under key 4 of
// the scratch table. No parameters.
data::DialectText Q_InsereLegendas();

// Destinations legend over the staged key-4 rows: PRIORIDADE, SIGLA, DESCRICAO, QTDE.
data::DialectText qLegendaHabilitacoes();

// Reasons legend of the day and line: MOTIVO, DESCRICAO, QTDE. Parameters DATA_ABATE
// (date), ID_LINHA_PRODUCAO (float).
data::DialectText Q_Legenda();

// Whether a company prints the emission date on its reports. Parameter CODIGO_EMPRESA
// (float); column DATA_EMISSAO_RELATORIO.
data::DialectText emissionFlagStatement();

// The company as the report's rows name it ("1 - RAZÃO SOCIAL") and the session's user,
// for the page of a day without rows. Parameter CODIGO_EMPRESA (float); fields EMPRESA
// and USUARIO.
data::DialectText companyNameStatement();

// What a report field holds, as the report pipeline declares it.
enum class FieldKind { Text, Number, Integer, DateTime };

// One field of a report row: its name, how PostgreSQL keeps it in the derived rows
// (SQLite keeps each value as the derivation gives it), how a run reads it back (a
// Number is read as a floating-point number on either engine) and, for a field the
// page does not print, its heading in the workbook (the printed ones take the page's
// column headings) and how the workbook writes it (a text that holds a whole number
// may be written as that number; a text left blank is an empty cell).
struct ReportField
{
    QString name;
    FieldKind kind;
    QString storedAs;
    QString heading;
    FieldKind workbookKind;
};

// The 21 fields of a report row, in column order. The derived rows' table, the report
// query's select list, the field list of `r01 rows` and the workbook are made from it.
const QList<ReportField> &reportFields();

} // namespace r01
