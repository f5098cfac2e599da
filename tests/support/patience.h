#pragma once

#include <QCoreApplication>
#include <QEventLoop>

// How long a test waits for something that must happen: a window, a signal, a page, a
// child program's end. The bounds only catch a hang; they are far above what any run
// needs, so a busy machine makes a test slower, never red. ctest's own limit for a test
// program (R01Helpers.cmake) is longer still.
namespace testsupport {

// A window shown, a signal, a condition polled from the event loop.
inline constexpr int EventWaitMs = 5 * 60 * 1000;
// A program the test started (a report of a large day under the sanitizers included).
inline constexpr int ProcessWaitMs = 15 * 60 * 1000;

// Delivers every event already posted and runs every timer already due, including the
// zero-interval timers that drive stepped work, a few rounds over: afterwards a step that
// was still scheduled has run. Used to show that nothing more happens, without a sleep.
inline void drainEvents()
{
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace testsupport

// QTRY_VERIFY and QTRY_COMPARE (from <QTest>) with the bound above instead of Qt Test's
// five seconds.
#define R01_TRY_VERIFY(expression) QTRY_VERIFY_WITH_TIMEOUT(expression, testsupport::EventWaitMs)
#define R01_TRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, testsupport::EventWaitMs)
