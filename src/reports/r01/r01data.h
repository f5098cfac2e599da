#pragma once

#include "data/query.h"

#include <QDate>
#include <QList>

#include <optional>

namespace data {
class Connection;
}

namespace r01 {

// What one report run asks for: the production line, the slaughter date and how the
// guides of a lot are listed.
struct RunParameters
{
    qint64 idLinhaProducao = 0;
    QDate dataAbate;
    bool listarGtaSerie = false; // true: every guide number ("Toda Numeração"); false: ranges
};

// A production line the user may choose, as the line list gives it.
struct ProductionLine
{
    qint64 id = 0;       // ID_LINHA_PRODUCAO
    qint64 company = 0;  // CODIGO_EMPRESA, whose parameter decides the emission date
    QString description; // DESCRICAO
};

// The line that tells a run found no rows (its report's one page prints it under the header):
// "Nenhum registro para a linha 101 em 15/12/2026".
QString noRowsMessage(const RunParameters &parameters);

// The data side of the R01 report, without any widget: the production-line list, the
// report rows, the staging of the destinations legend, the emission flag and the two
// legends, each on the session's main connection. The dialog and the command line both
// run a report through it. Database errors reach the caller as data::DatabaseError.
//
// The day is derived on the server into the session's table of derived rows; the report
// rows and the legend staging read that table. run() derives once for both.
class R01Data
{
public:
    explicit R01Data(data::Connection &connection);

    data::Connection &connection() const { return m_connection; }

    data::Query &Q_Relatorio() { return m_relatorio; }
    data::Query &qLegendaHabilitacoes() { return m_legendaHabilitacoes; }
    data::Query &Q_Legenda() { return m_legenda; }

    // The lines the user may choose, in the list's order: the current company's first.
    // The list is read once, when first asked for. A key that is not a whole number a
    // line can have is an error (std::invalid_argument).
    QList<ProductionLine> lines();
    // The line of that key among lines(), or nothing when the user may not choose it.
    std::optional<ProductionLine> line(qint64 id);

    // Derives the day into the derived rows, then closes the report query and opens it
    // on them.
    void openReport(const RunParameters &parameters);

    // Derives the day on its own and replaces the key-4 scratch rows by the head count
    // per destination abbreviation of its rows.
    void InsereLegendas(const RunParameters &parameters);

    // True when the company prints the emission date on its reports (its parameter is
    // 1); a missing row or a null reads as false.
    bool emissionDateFlag(qint64 codigoEmpresa);
    // The company as the report's rows name it ("1 - RAZÃO SOCIAL") and the session's
    // user, as the page of a day without rows prints them; both empty when the company
    // has no row.
    struct NoRecordHeader
    {
        QString company;
        QString user;
    };
    NoRecordHeader noRecordHeader(qint64 codigoEmpresa);

    // Reopens both legend queries, as the report's summary band does.
    void reopenLegends(const RunParameters &parameters);

    // Steps of a run before the report is produced: the report rows, the staging and
    // the emission flag of the given company, the day derived once for the rows and the
    // staging. Returns the flag.
    bool run(const RunParameters &parameters, qint64 codigoEmpresa);

private:
    void derive(const RunParameters &parameters);
    void stageDerivedRows();

    data::Connection &m_connection;
    data::Query m_deriva;
    std::optional<QList<ProductionLine>> m_lines; // read on first use
    data::Query m_relatorio;
    data::Query m_insereLegendas;
    data::Query m_legendaHabilitacoes;
    data::Query m_legenda;
};

} // namespace r01
