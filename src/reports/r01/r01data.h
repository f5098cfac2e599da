#pragma once

#include "data/query.h"
#include "reports/r01/r01run.h"
#include "reports/r01/runparameters.h"

#include <QList>

#include <optional>

namespace data {
class Connection;
}

namespace r01 {

// The data side of the R01 report, without any widget: the production-line list and the
// reading of a run, each on the session's main connection. The dialog and the command
// line both read a run through it. Database errors reach the caller as
// data::DatabaseError.
//
// The day is derived on the server into the session's table of derived rows; the report
// rows and the legend staging read that table, so a run derives once for both.
class R01Data
{
public:
    explicit R01Data(data::Connection &connection);

    data::Connection &connection() const { return m_connection; }

    // The lines the user may choose, in the list's order: the current company's first.
    // The list is read once, when first asked for. A key that is not a whole number a
    // line can have is an error (std::invalid_argument).
    QList<ProductionLine> lines();
    // The line of that key among lines(), or nothing when the user may not choose it.
    std::optional<ProductionLine> line(qint64 id);

    // Reads one run of the chosen line (whose key is parameters.idLinhaProducao and whose
    // company's parameter decides the emission date), in this order: the day derived,
    // the report rows, the head count per destination abbreviation of those rows staged
    // under key 4 of the scratch table (replacing what was there), the emission flag,
    // both legends and, for a day without rows, the company and user its page names.
    // Everything is copied out of the statements, which are closed again: the run holds
    // the only copy of its rows.
    R01Run read(const RunParameters &parameters, const ProductionLine &line);

private:
    void derive(const RunParameters &parameters);
    // Replaces the key-4 scratch rows by the head count per destination abbreviation of
    // the derived rows.
    void InsereLegendas();
    // True when the company prints the emission date on its reports (its parameter is
    // 1); a missing row or a null reads as false.
    bool emissionDateFlag(qint64 codigoEmpresa);
    R01Run::NoRecordHeader noRecordHeader(qint64 codigoEmpresa);

    data::Connection &m_connection;
    data::Query m_deriva;
    std::optional<QList<ProductionLine>> m_lines; // read on first use
    data::Query m_relatorio;           // Q_Relatorio
    data::Query m_insereLegendas;      // Q_InsereLegendas
    data::Query m_legendaHabilitacoes; // qLegendaHabilitacoes
    data::Query m_legenda;             // Q_Legenda
};

} // namespace r01
