#include "reports/r01/r01report.h"

#include "data/resulttable.h"
#include "data/sharedroutines.h"
#include "engine/composedreport.h"
#include "engine/pdfexport.h"

#include <utility>

namespace r01 {

namespace {

engine::MemoryTable tableOf(const data::Query &query, const QSet<QString> &dateTimeFields = {})
{
    data::ResultTable result = data::ResultTable::of(query, dateTimeFields);
    return engine::MemoryTable(result.fields, std::move(result.rows));
}

} // namespace

R01Report::R01Report(data::Connection &connection)
    : m_connection(connection)
    , m_data(connection)
    , m_report(std::make_unique<MonitoringReport>())
{
}

R01Report::~R01Report() = default;

void R01Report::prepare(const RunParameters &parameters, qint64 companyOfLine)
{
    m_parameters = parameters;
    m_imprimiDataEmissao = m_data.run(parameters, companyOfLine);
}

MonitoringData R01Report::fetch()
{
    MonitoringData run;
    run.rows = tableOf(m_data.Q_Relatorio(), {QStringLiteral("P_DATA_ABATE"), QStringLiteral("DATA_CHEGADA")});
    ppRelatorioBeforePrint(run);
    if (run.rows.rowCount() == 0)
        return run;
    ppHeaderBand1BeforePrint(run);
    ppSummaryBand1BeforePrint(run);
    return run;
}

void R01Report::ppRelatorioBeforePrint(MonitoringData &run)
{
    if (m_logoTag == 0) {
        m_logoTag = 1; // marked before the load, so a logo that fails is not tried again
        if (const std::unique_ptr<QImage> logo = data::GetLogotipoEmpresa(m_connection))
            m_logo = *logo;
    }
    run.logo = m_logo; // later runs keep the picture the first one loaded
}

void R01Report::ppHeaderBand1BeforePrint(MonitoringData &run) const
{
    run.showEmissionDate = m_imprimiDataEmissao;
}

void R01Report::ppSummaryBand1BeforePrint(MonitoringData &run)
{
    m_data.reopenLegends(m_parameters);
    run.destinationLegend = tableOf(m_data.qLegendaHabilitacoes());
    run.reasonsLegend = tableOf(m_data.Q_Legenda());
    run.showReasonsLegend = run.reasonsLegend.rowCount() > 0;
}

std::unique_ptr<engine::ComposedReport> R01Report::createRun(QObject *parent)
{
    return m_report->createRun(fetch(), parent);
}

std::vector<engine::CutText> R01Report::writePdf(const QString &filePath)
{
    const std::unique_ptr<engine::ComposedReport> run = createRun();
    run->composeAll();
    engine::PdfExport::write(*run, filePath, QStringLiteral("R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral"), QStringLiteral("R01"));
    return run->cutTexts();
}

} // namespace r01
