#pragma once

#include "engine/memorytable.h"
#include "reports/r01/runparameters.h"

#include <QString>

namespace r01 {

// One run of report R01 as the database gave it, read once (R01Data::read) and never
// changed afterwards: what was asked for (the parameters and the chosen line), the report
// rows, both legends, whether the line's company prints the emission date and, for a day
// without rows, the company and user that day's page names. The pages, the printer, the
// workbook, the archival PDF's facts, `r01 rows` and `r01 legends` all read this one
// value, so whatever leaves a run holds what its pages show, however the database
// changes meanwhile. A copy shares the tables with the original (Qt's implicit sharing):
// handing a run on copies no row.
class R01Run
{
public:
    // The company as the report's rows name it ("1 - RAZÃO SOCIAL") and the session's
    // user, as the page of a day without rows prints them; both empty when the company
    // has no row, and on a day with rows (which prints them from its rows).
    struct NoRecordHeader
    {
        QString company;
        QString user;
    };

    R01Run(const RunParameters &parameters, const ProductionLine &line, engine::MemoryTable rows, engine::MemoryTable destinationLegend,
           engine::MemoryTable reasonsLegend, bool imprimiDataEmissao, const NoRecordHeader &noRecordHeader);

    const RunParameters &parameters() const { return m_parameters; }
    // The line chosen (its key is parameters().idLinhaProducao); its company decided
    // the emission date.
    const ProductionLine &line() const { return m_line; }

    // The report rows (Q_Relatorio): the fields of reportFields(), in its order, the
    // moments (P_DATA_ABATE, DATA_CHEGADA) as wall-clock date-times on either engine.
    const engine::MemoryTable &rows() const { return m_rows; }
    // The destinations legend (qLegendaHabilitacoes: PRIORIDADE, SIGLA, DESCRICAO, QTDE)
    // and the reasons legend (Q_Legenda: MOTIVO, DESCRICAO, QTDE), read after the day's
    // head counts were staged, whether or not the pages print them.
    const engine::MemoryTable &destinationLegend() const { return m_destinationLegend; }
    const engine::MemoryTable &reasonsLegend() const { return m_reasonsLegend; }

    // Whether the page footers show "Emissão:" and the run's date and time.
    bool ImprimiDataEmissao() const { return m_imprimiDataEmissao; }

    // Whether the day has report rows: a run without prints one page that says so
    // (noRowsMessage()), and the commands warn.
    bool hasRows() const { return m_rows.rowCount() > 0; }
    const NoRecordHeader &noRecordHeader() const { return m_noRecordHeader; }

private:
    RunParameters m_parameters;
    ProductionLine m_line;
    engine::MemoryTable m_rows;
    engine::MemoryTable m_destinationLegend;
    engine::MemoryTable m_reasonsLegend;
    bool m_imprimiDataEmissao = false;
    NoRecordHeader m_noRecordHeader;
};

} // namespace r01
