#include "reports/r01/monitoringreport.h"

#include "engine/composedreport.h"
#include "engine/engineerror.h"
#include "engine/rowsource.h"
#include "reports/r01/layout.h"

namespace r01 {

namespace {

engine::Element &required(engine::ReportDefinition &report, const QString &name)
{
    engine::Element *element = report.findElement(name);
    if (!element)
        throw engine::EngineError(QStringLiteral("The report layout has no element %1").arg(name));
    return *element;
}

} // namespace

MonitoringReport::MonitoringReport(const engine::RowSource &rows, const engine::RowSource &destinationLegend,
                                   const engine::RowSource &reasonsLegend)
    : m_definition(Layout::build())
    , m_reasonsLegend(reasonsLegend)
{
    m_definition->data = &rows;
    m_definition->children[Layout::kDestinationLegend]->data = &destinationLegend;
    m_definition->children[Layout::kReasonsLegend]->data = &reasonsLegend;
    m_definition->beforePrint = [this] { onBeforePrint(); };
    m_definition->headerBeforePrint = [this] { onHeaderBeforePrint(); };
    m_definition->summaryBeforePrint = [this] { onSummaryBeforePrint(); };
}

MonitoringReport::~MonitoringReport() = default;

void MonitoringReport::setLogo(const QImage &logo)
{
    required(*m_definition, QStringLiteral("ppImage1")).image = logo;
}

QImage MonitoringReport::logo() const
{
    return required(*m_definition, QStringLiteral("ppImage1")).image;
}

std::unique_ptr<engine::ComposedReport> MonitoringReport::createRun(QObject *parent)
{
    return std::make_unique<engine::ComposedReport>(*m_definition, parent);
}

void MonitoringReport::onBeforePrint()
{
    if (m_beforePrintHook)
        m_beforePrintHook();
}

void MonitoringReport::onHeaderBeforePrint()
{
    required(*m_definition, QStringLiteral("ppLabel3")).visible = m_printEmissionDate;
    required(*m_definition, QStringLiteral("ppSystemVariable1")).visible = m_printEmissionDate;
    if (m_headerBeforePrintHook)
        m_headerBeforePrintHook();
}

void MonitoringReport::onSummaryBeforePrint()
{
    if (m_summaryBeforePrintHook)
        m_summaryBeforePrintHook();
    required(*m_definition, QStringLiteral("ppSubReport1")).visible = m_reasonsLegend.rowCount() > 0;
}

} // namespace r01
