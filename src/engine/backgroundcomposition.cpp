/*
 * Runs a Composer on a worker thread and hands its closed pages to a reader through a deque
 * guarded by a mutex and a condition variable. The worker steps the composer, copies each newly
 * closed page into m_pages, and on the last step also stores the cut texts. Any exception is kept
 * in m_failure. In every case the worker then sets m_finished and wakes readers, so waitForPage
 * never waits forever.
 */
#include "engine/backgroundcomposition.h"

#include "engine/composer.h"
#include "engine/fontlibrary.h"
#include "engine/reportdefinition.h"
#include "engine/textmeasurer.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace engine {

BackgroundComposition::BackgroundComposition(const ReportDefinition &definition, ReportData data)
    : m_definition(definition)
    , m_data(std::move(data))
    , m_runTime(QDateTime::currentDateTime())
{
    // The checks run before the thread starts, so a bad definition throws from the constructor
    // while there is still no thread to join.
    m_definition.checkDeclarations();
    m_definition.checkRunData(m_data);
    // The faces are loaded into the application here, before the thread measures with them.
    FontLibrary::ensureLoaded();
    m_thread = std::thread([this] { compose(); });
}

BackgroundComposition::~BackgroundComposition()
{
    // The flag is read between composer steps, so the join waits at most for the step in progress.
    m_stopping = true;
    m_thread.join();
}

void BackgroundComposition::compose()
{
    try {
        const TextMeasurer measurer;
        Composer composer(m_definition, m_data, measurer, m_runTime);
        size_t handedOver = 0;
        bool more = true;
        while (more && !m_stopping) {
            more = composer.step();
            const PageList &closed = composer.pages();
            // A step that closed no page publishes nothing and wakes no one. The last step always
            // publishes, so the cut texts are stored even when it added no page.
            if (closed.size() == handedOver && more)
                continue;
            // The new pages are copied before the lock is taken, so readers are held up only for
            // the move into the deque.
            std::vector<Page> fresh(closed.begin() + std::ptrdiff_t(handedOver), closed.end());
            handedOver = closed.size();
            {
                const std::lock_guard<std::mutex> hold(m_lock);
                std::move(fresh.begin(), fresh.end(), std::back_inserter(m_pages));
                if (!more)
                    m_cutTexts = composer.cutTexts();
            }
            // The notification comes after the lock is released, so woken readers can take it at
            // once.
            m_pageClosed.notify_all();
        }
    } catch (...) {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_failure = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_finished = true;
    }
    m_pageClosed.notify_all();
}

const Page *BackgroundComposition::waitForPage(int index)
{
    if (index < 0)
        return nullptr;
    std::unique_lock<std::mutex> hold(m_lock);
    // The wait ends when the wanted page exists or the worker is done; once the worker is done, no
    // later page will come.
    m_pageClosed.wait(hold, [&] { return size_t(index) < m_pages.size() || m_finished; });
    // A closed page is returned even if composition failed later. For example, after a failure
    // that follows 3 closed pages, index 2 gives a page and index 3 rethrows.
    if (size_t(index) < m_pages.size())
        return &m_pages[size_t(index)];
    if (m_failure)
        std::rethrow_exception(m_failure);
    return nullptr;
}

int BackgroundComposition::pagesClosed() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return int(m_pages.size());
}

bool BackgroundComposition::isFinished() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_finished;
}

std::vector<CutText> BackgroundComposition::cutTexts() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_cutTexts;
}

} // namespace engine
