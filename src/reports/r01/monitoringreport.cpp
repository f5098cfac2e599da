/*
 * Turns a run's MonitoringData into the engine's ReportData and pairs it with one of two layouts
 * built once in the constructor: the normal one, or the empty day's. createRun and
 * composeInBackground both go through runOf, so the preview, files and background composition all
 * choose a layout and map the data the same way.
 */
#include "reports/r01/monitoringreport.h"

#include "engine/backgroundcomposition.h"
#include "engine/composedreport.h"
#include "reports/r01/layout.h"

#include <utility>

namespace r01 {

MonitoringReport::MonitoringReport()
    : m_definition(Layout::build())
    , m_emptyDayDefinition(Layout::buildEmptyDay())
{
}

MonitoringReport::~MonitoringReport() = default;

engine::ReportData MonitoringReport::engineData(MonitoringData data)
{
    engine::ReportData run;
    run.rows = std::move(data.rows);
    // Both legend constants are used as indexes into this two-slot list, so each assignment below
    // lands in a slot that exists.
    run.children.resize(2);
    run.children[Layout::kReasonsLegend] = std::move(data.reasonsLegend);
    run.children[Layout::kDestinationLegend] = std::move(data.destinationLegend);
    run.setCondition(Layout::EmissionDate, data.showEmissionDate);
    run.setCondition(Layout::ReasonsLegend, data.showReasonsLegend);
    if (!data.logo.isNull())
        run.pictures.insert(Layout::CompanyLogo, data.logo);
    return run;
}

std::pair<const engine::ReportDefinition *, engine::ReportData> MonitoringReport::runOf(MonitoringData data) const
{
    // The empty day's layout is chosen only when there are no rows and there is a no-record row.
    // With both empty, the normal layout runs over zero rows. This branch sets no legend tables
    // and forces the reasons legend off.
    if (data.rows.rowCount() == 0 && data.noRecord.rowCount() > 0) {
        engine::ReportData run;
        run.rows = std::move(data.noRecord);
        run.setCondition(Layout::EmissionDate, data.showEmissionDate);
        run.setCondition(Layout::ReasonsLegend, false);
        if (!data.logo.isNull())
            run.pictures.insert(Layout::CompanyLogo, data.logo);
        return {m_emptyDayDefinition.get(), std::move(run)};
    }
    return {m_definition.get(), engineData(std::move(data))};
}

std::unique_ptr<engine::ComposedReport> MonitoringReport::createRun(MonitoringData data, QObject *parent) const
{
    auto [definition, run] = runOf(std::move(data));
    return std::make_unique<engine::ComposedReport>(*definition, std::move(run), parent);
}

std::unique_ptr<engine::BackgroundComposition> MonitoringReport::composeInBackground(MonitoringData data) const
{
    auto [definition, run] = runOf(std::move(data));
    return std::make_unique<engine::BackgroundComposition>(*definition, std::move(run));
}

} // namespace r01
