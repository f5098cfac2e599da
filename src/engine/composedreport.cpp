/*
 * Runs a Composer as a page source. The constructor checks the definition against the data and
 * connects a repeating zero-delay timer to runStep. start() and composeAll() both go through
 * beginRun, which makes a fresh Composer over the same owned data. The page accessors read that
 * composer's closed pages, or an empty list before any run. runStep drives a few composer steps
 * per timer tick and announces growth in the page count. finish() stops the timer, marks the run
 * done and emits finished.
 */
#include "engine/composedreport.h"

#include "engine/composer.h"
#include "engine/engineerror.h"
#include "engine/pagepainter.h"
#include "engine/reportdefinition.h"
#include "engine/textmeasurer.h"

#include <QPainter>

#include <utility>

namespace engine {

ComposedReport::ComposedReport(const ReportDefinition &definition, ReportData data, QObject *parent)
    : PageSource(parent)
    , m_definition(definition)
    , m_data(std::move(data))
{
    // These checks run before the timer is connected, so a definition or data that fails them
    // throws out of the constructor and no object is left behind.
    m_definition.checkDeclarations();
    m_definition.checkRunData(m_data);
    m_stepTimer.setInterval(0);
    m_stepTimer.setSingleShot(false);
    connect(&m_stepTimer, &QTimer::timeout, this, &ComposedReport::runStep);
}

ComposedReport::~ComposedReport() = default;

const PageList &ComposedReport::pages() const
{
    // A function-local empty list gives a reference that stays valid while no composer exists.
    static const PageList none;
    return m_composer ? m_composer->pages() : none;
}

int ComposedReport::pageCount() const
{
    return int(pages().size());
}

bool ComposedReport::isFinished() const
{
    return m_finished;
}

QSizeF ComposedReport::pageSizeMm(int index) const
{
    const PageList &list = pages();
    // An index out of range, including any index before a run, gets the definition's paper size
    // instead of a page's.
    if (index < 0 || index >= int(list.size()))
        return m_definition.page.paperSizeMm();
    return list[size_t(index)].sizeMm;
}

void ComposedReport::paintPage(int index, QPainter &painter) const
{
    const PageList &list = pages();
    if (index < 0 || index >= int(list.size()))
        return;
    PagePainter::paint(list[size_t(index)], painter);
}

const Page *ComposedReport::page(int index) const
{
    const PageList &list = pages();
    if (index < 0 || index >= int(list.size()))
        return nullptr;
    return &list[size_t(index)];
}

std::vector<CutText> ComposedReport::cutTexts() const
{
    return m_composer ? m_composer->cutTexts() : std::vector<CutText>{};
}

void ComposedReport::beginRun()
{
    // The timer is stopped before the composer is replaced, so no pending tick steps into a run
    // that is being reset.
    m_stepTimer.stop();
    // The measurer is made once and kept across runs; only the composer, run time and counters
    // start afresh.
    if (!m_measurer)
        m_measurer = std::make_unique<TextMeasurer>();
    m_runTime = QDateTime::currentDateTime();
    m_composer = std::make_unique<Composer>(m_definition, m_data, *m_measurer, m_runTime);
    m_errorText.clear();
    m_finished = false;
    m_announcedPages = 0;
}

void ComposedReport::start()
{
    try {
        beginRun();
    } catch (const std::exception &error) {
        m_errorText = QString::fromUtf8(error.what());
        m_finished = true;
        emit failed(m_errorText);
        emit finished();
        return;
    }
    m_stepTimer.start();
}

void ComposedReport::cancel()
{
    // Cancelling only acts while the step timer is running; after the end of a run or before
    // start() it does nothing and emits nothing.
    if (m_finished || !m_stepTimer.isActive())
        return;
    finish();
}

void ComposedReport::runStep()
{
    try {
        // One group per step; a step that closes no page goes on with the next group
        // up to a small bound, so the viewer gets pages without long pauses.
        const int pagesBefore = pageCount();
        bool more = true;
        // A tick runs at most 8 steps and stops as soon as the page count grows. For example,
        // three small groups that fit on page 1 run in one tick, and a fourth group that closes
        // page 1 ends the tick there.
        for (int i = 0; i < 8 && more && pageCount() == pagesBefore; ++i)
            more = m_composer->step();
        announceNewPages();
        if (!more)
            finish();
    } catch (const std::exception &error) {
        m_errorText = QString::fromUtf8(error.what());
        m_stepTimer.stop();
        m_finished = true;
        emit failed(m_errorText);
        emit finished();
    }
}

void ComposedReport::announceNewPages()
{
    // The signal carries the total number of pages so far, not the number just added, and fires
    // only when that total has grown.
    if (pageCount() > m_announcedPages) {
        m_announcedPages = pageCount();
        emit pagesAdded(m_announcedPages);
    }
}

void ComposedReport::finish()
{
    m_stepTimer.stop();
    m_finished = true;
    emit finished();
}

void ComposedReport::composeAll()
{
    // beginRun sits outside the try, so what it throws passes out without setting the error text
    // or the finished flag.
    beginRun();
    try {
        m_composer->composeAll();
    } catch (const std::exception &error) {
        m_errorText = QString::fromUtf8(error.what());
        m_finished = true;
        // No failed or finished signal is emitted here; the caller gets the exception itself.
        throw;
    }
    announceNewPages();
    finish();
}

} // namespace engine
