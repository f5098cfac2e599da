#pragma once

#include "engine/reportdata.h"
#include "engine/reportdefinition.h"
#include "reports/r01/monitoringdata.h"

#include <memory>
#include <utility>

class QObject;

namespace engine {
class BackgroundComposition;
class ComposedReport;
} // namespace engine

namespace r01 {

// Report R01 (ppRelatorio) on the report engine: its layout, built once and fixed from
// then on, composed over the data of each run. What a run shows is in its data: the
// emission date and time in the page footers, the reasons legend, the logo. The
// destinations legend is always there. A day without rows prints the empty day's page
// instead (Layout::buildEmptyDay): the page header and a line that says so.
class MonitoringReport
{
public:
    MonitoringReport();
    ~MonitoringReport();
    MonitoringReport(const MonitoringReport &) = delete;
    MonitoringReport &operator=(const MonitoringReport &) = delete;

    const engine::ReportDefinition &definition() const { return *m_definition; }

    // The run's data in the engine's terms: the tables by their place in the layout,
    // the conditions and the picture by the names the layout declares.
    static engine::ReportData engineData(MonitoringData data);

    // A new run of the report over that data (the empty day's page when it has no rows), as a page source (start() for the
    // preview, composeAll() for files and the printer). The report must outlive it.
    std::unique_ptr<engine::ComposedReport> createRun(MonitoringData data, QObject *parent = nullptr) const;
    // The same run composed on a thread of its own, for a file written page by page as
    // the pages close. The report must outlive it.
    std::unique_ptr<engine::BackgroundComposition> composeInBackground(MonitoringData data) const;

private:
    // The definition a run over that data composes (the empty day's when it has no
    // rows), and the data in the engine's terms.
    std::pair<const engine::ReportDefinition *, engine::ReportData> runOf(MonitoringData data) const;

    std::unique_ptr<const engine::ReportDefinition> const m_definition;
    std::unique_ptr<const engine::ReportDefinition> const m_emptyDayDefinition;
};

} // namespace r01
