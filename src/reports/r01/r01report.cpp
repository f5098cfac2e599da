#include "reports/r01/r01report.h"

#include "data/sharedroutines.h"
#include "engine/composedreport.h"
#include "engine/pdfexport.h"

namespace r01 {

R01Report::R01Report(data::Connection &connection)
    : m_connection(connection)
    , m_data(connection)
    , m_rows(m_data.Q_Relatorio(), {QStringLiteral("P_DATA_ABATE"), QStringLiteral("DATA_CHEGADA")})
    , m_destinationsLegend(m_data.qLegendaHabilitacoes())
    , m_reasonsLegend(m_data.Q_Legenda())
    , m_report(std::make_unique<MonitoringReport>(m_rows, m_destinationsLegend, m_reasonsLegend))
{
    m_report->setBeforePrintHook([this] { ppRelatorioBeforePrint(); });
    m_report->setSummaryBeforePrintHook([this] { ppSummaryBand1BeforePrint(); });
}

R01Report::~R01Report() = default;

void R01Report::prepare(const RunParameters &parameters, qint64 companyOfLine)
{
    m_parameters = parameters;
    m_imprimiDataEmissao = m_data.run(parameters, companyOfLine);
    m_report->setPrintEmissionDate(m_imprimiDataEmissao);
}

void R01Report::ppRelatorioBeforePrint()
{
    if (m_logoTag != 0)
        return; // loaded once per report: later runs keep the picture they have
    m_logoTag = 1; // marked before the load, so a logo that fails is not tried again
    if (const std::unique_ptr<QImage> logo = data::GetLogotipoEmpresa(m_connection))
        m_report->setLogo(*logo);
}

void R01Report::ppSummaryBand1BeforePrint()
{
    m_data.reopenLegends(m_parameters);
}

std::unique_ptr<engine::ComposedReport> R01Report::createRun(QObject *parent)
{
    return m_report->createRun(parent);
}

std::vector<engine::CutText> R01Report::writePdf(const QString &filePath)
{
    const std::unique_ptr<engine::ComposedReport> run = createRun();
    run->composeAll();
    engine::PdfExport::write(*run, filePath, QStringLiteral("R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral"), QStringLiteral("R01"));
    return run->cutTexts();
}

} // namespace r01
