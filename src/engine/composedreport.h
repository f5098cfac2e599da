#pragma once

#include "engine/page.h"
#include "engine/pagesource.h"

#include <QDateTime>
#include <QTimer>

#include <memory>

namespace engine {

struct ReportDefinition;
class Composer;
class TextMeasurer;

// A report being composed from its definition, as a page source. start() composes in
// steps driven by the event loop (a zero-delay timer, one group per step); composeAll()
// composes everything at once for PDF writing and the command line. Composed pages
// stay in memory (the run's page cache): painting a page never composes again and
// never raises a band event. Each start() is a new run: the report's before-print
// event, fresh sums, a fresh run time.
//
// Signals: pagesAdded(count) as pages are closed; finished() when composition ends,
// done, cancelled or failed; failed(message), before finished(), when a step throws.
class ComposedReport : public PageSource
{
    Q_OBJECT
    Q_DISABLE_COPY(ComposedReport)

public:
    explicit ComposedReport(ReportDefinition &definition, QObject *parent = nullptr);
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

private:
    void beginRun();
    void runStep();
    void announceNewPages();
    void finish();

    ReportDefinition &m_definition;
    std::unique_ptr<TextMeasurer> m_measurer;
    std::unique_ptr<Composer> m_composer;
    QTimer m_stepTimer;
    QDateTime m_runTime;
    QString m_errorText;
    bool m_finished = false;
    int m_announcedPages = 0;
};

} // namespace engine
