#pragma once

#include "engine/reportdefinition.h"

#include <QImage>

#include <functional>
#include <memory>

class QObject;

namespace engine {
class ComposedReport;
class RowSource;
} // namespace engine

namespace r01 {

// Report R01 (ppRelatorio) on the report engine: the layout bound to its three row
// sources (the report rows, the destinations legend and the reasons legend), the
// logo, the emission flag and the hooks of the three before-print handlers. The
// callers plug in their queries through the hooks: the report hook may load the logo,
// the summary hook reopens the two legend queries (the sources are read live, after
// the hook). What the report does itself at each event:
//   - before each page header: shows "Emissão:" (ppLabel3) and the run's date and
//     time (ppSystemVariable1) exactly when the emission flag is set, then runs the hook;
//   - before the summary band: runs the hook, then shows the reasons legend
//     (ppSubReport1) exactly when its source has rows. The destinations legend is
//     never hidden; with no rows it prints nothing.
// The sources must outlive the report.
class MonitoringReport
{
public:
    using Hook = std::function<void()>;

    MonitoringReport(const engine::RowSource &rows, const engine::RowSource &destinationLegend,
                     const engine::RowSource &reasonsLegend);
    ~MonitoringReport();
    MonitoringReport(const MonitoringReport &) = delete;
    MonitoringReport &operator=(const MonitoringReport &) = delete;

    engine::ReportDefinition &definition() { return *m_definition; }
    const engine::ReportDefinition &definition() const { return *m_definition; }

    // The company logo in the header (ppImage1); a null image leaves the box empty.
    void setLogo(const QImage &logo);
    QImage logo() const;

    // Whether the page footers show the emission date and time.
    void setPrintEmissionDate(bool print) { m_printEmissionDate = print; }
    bool printEmissionDate() const { return m_printEmissionDate; }

    void setBeforePrintHook(Hook hook) { m_beforePrintHook = std::move(hook); }        // ppRelatorioBeforePrint
    void setHeaderBeforePrintHook(Hook hook) { m_headerBeforePrintHook = std::move(hook); } // ppHeaderBand1BeforePrint
    void setSummaryBeforePrintHook(Hook hook) { m_summaryBeforePrintHook = std::move(hook); } // ppSummaryBand1BeforePrint

    // A new run of the report as a page source (start() for the preview, composeAll()
    // for files and the printer). The run reads this report's definition live, so the
    // report must outlive it.
    std::unique_ptr<engine::ComposedReport> createRun(QObject *parent = nullptr);

private:
    void onBeforePrint();
    void onHeaderBeforePrint();
    void onSummaryBeforePrint();

    std::unique_ptr<engine::ReportDefinition> m_definition;
    const engine::RowSource &m_reasonsLegend;
    bool m_printEmissionDate = false;
    Hook m_beforePrintHook;
    Hook m_headerBeforePrintHook;
    Hook m_summaryBeforePrintHook;
};

} // namespace r01
