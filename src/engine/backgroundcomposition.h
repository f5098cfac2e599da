#pragma once

#include "engine/cuttext.h"
#include "engine/page.h"
#include "engine/reportdata.h"

#include <QDateTime>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

struct ReportDefinition;

// A report composed on a thread of its own for a reader that takes its pages in order
// while the later ones are still being laid out: a PDF file's page is painted and
// compressed while the next one is composed. The thread reads nothing but the fixed
// definition and the run's data, and measures text with fonts of its own (a font's
// engine belongs to the thread that made it; the lines it shapes reach other threads as
// glyphs, see ShapedLine), so the pages come out as ComposedReport::composeAll() makes
// them. Each page is copied out when it closes, so a page handed over stays where it is
// while later pages arrive.
class BackgroundComposition
{
public:
    // Starts composing at once. The definition must outlive the composition and stay as
    // it is. Throws EngineError, before any thread starts, when the definition or the
    // data names a condition or picture the definition does not declare, and when the
    // report's fonts cannot be loaded.
    BackgroundComposition(const ReportDefinition &definition, ReportData data);
    // Stops composing at the next step and waits for the thread.
    ~BackgroundComposition();
    BackgroundComposition(const BackgroundComposition &) = delete;
    BackgroundComposition &operator=(const BackgroundComposition &) = delete;

    // Page index (0-based), once it is closed; null when composition has ended with fewer
    // pages. Waits for it. When composition failed before closing that page, throws what
    // composition threw (the pages closed before the failure are still handed over).
    const Page *waitForPage(int index);
    // Pages closed so far, and whether composition has ended (done or failed).
    int pagesClosed() const;
    bool isFinished() const;
    // The texts that do not print whole, once composition is done (empty before).
    std::vector<CutText> cutTexts() const;
    // The time the run started: what the date-time system variable prints.
    QDateTime runTime() const { return m_runTime; }

private:
    void compose();

    const ReportDefinition &m_definition;
    const ReportData m_data;
    const QDateTime m_runTime;

    mutable std::mutex m_lock;
    std::condition_variable m_pageClosed;
    std::deque<Page> m_pages;           // a deque: handed-over pages never move
    std::vector<CutText> m_cutTexts;
    std::exception_ptr m_failure;
    bool m_finished = false;
    std::atomic<bool> m_stopping{false};

    std::thread m_thread; // last: starts once everything above is in place
};

} // namespace engine
