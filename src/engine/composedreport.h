#pragma once

#include "engine/page.h"
#include "engine/pagesource.h"
#include "engine/reportdata.h"

#include <QDateTime>
#include <QTimer>

#include <memory>

namespace engine {

struct ReportDefinition;
class Composer;
class TextMeasurer;

// A report being composed from its fixed definition over the data of one run, as a
// page source. The run owns its data, fetched before it was made; composing reads
// nothing else. start() composes in steps driven by the event loop (a zero-delay
// timer, one group per step); composeAll() composes everything at once for PDF writing
// and the command line. Composed pages stay in memory (the run's page cache): painting
// a page never composes again. Each start() composes afresh from the same data: fresh
// sums, a fresh run time.
//
// Signals: pagesAdded(count) as pages are closed; finished() when composition ends,
// done, cancelled or failed; failed(message), before finished(), when a step throws.
class ComposedReport : public PageSource
{
    Q_OBJECT
    Q_DISABLE_COPY(ComposedReport)

public:
    // The definition must outlive the run and stay as it is. Throws EngineError when the
    // definition or the data names a condition or picture the definition does not declare.
    ComposedReport(const ReportDefinition &definition, ReportData data, QObject *parent = nullptr);
    ~ComposedReport() override;

    int pageCount() const override;
    bool isFinished() const override;
    QSizeF pageSizeMm(int index) const override;
    void paintPage(int index, QPainter &painter) const override;
    const Page *page(int index) const override;
    std::vector<CutText> cutTexts() const override;

    void start() override;
    void cancel() override;

    // Composes the whole report now, from the start; throws what composition throws.
    void composeAll();

    const PageList &pages() const;
    // The error text of a failed run; empty otherwise.
    QString errorText() const { return m_errorText; }
    // The time the run started: what the date-time system variable prints.
    QDateTime runTime() const { return m_runTime; }
    // What the run composes from.
    const ReportData &data() const { return m_data; }

private:
    void beginRun();
    void runStep();
    void announceNewPages();
    void finish();

    const ReportDefinition &m_definition;
    const ReportData m_data;
    std::unique_ptr<TextMeasurer> m_measurer;
    std::unique_ptr<Composer> m_composer;
    QTimer m_stepTimer;
    QDateTime m_runTime;
    QString m_errorText;
    bool m_finished = false;
    int m_announcedPages = 0;
};

} // namespace engine
