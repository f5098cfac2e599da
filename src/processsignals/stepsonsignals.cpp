/*
 * Keeps two fixed tables: steps tied to signal numbers, and signals whose earlier action was
 * saved. runFirstOnSignals() adds a step and installs runStepsThenGoOn once per signal. Unless
 * SignalsHeld defers the signal, the handler runs the matching steps newest first, puts the saved
 * action back and raises the signal again.
 */
#include "processsignals/stepsonsignals.h"

#include "processsignals/signalsheld.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace processsignals {

namespace {

// A fixed table that the handler reads without locks or allocation. Entries are only
// added, by a program's start-up, before the signals they serve can come.
constexpr int StepCount = 16;
constexpr int HandledCount = 16;

// A signalNumber of 0 marks a free slot.
struct Step
{
    std::atomic<int> signalNumber{0};
    void (*run)() = nullptr;
};

struct Handled
{
    std::atomic<int> signalNumber{0};
    struct sigaction earlier;
};

Step g_steps[StepCount];
Handled g_handled[HandledCount];

extern "C" void runStepsThenGoOn(int signalNumber)
{
    // The handler's own calls may set errno, so the interrupted code gets its value back.
    const int savedErrno = errno;
    if (SignalsHeld::deferIfHeld(signalNumber)) {
        errno = savedErrno;
        return;
    }
    // The step added last runs first.
    for (int i = StepCount - 1; i >= 0; --i) {
        if (g_steps[i].signalNumber.load() == signalNumber)
            g_steps[i].run();
    }
    // With the earlier action back in place, the raise below reaches it rather than this handler.
    for (Handled &handled : g_handled) {
        if (handled.signalNumber.load() == signalNumber)
            ::sigaction(signalNumber, &handled.earlier, nullptr);
    }
    errno = savedErrno;
    // Blocked until this handler returns, then the earlier action takes it.
    ::raise(signalNumber);
}

bool alreadyHandled(int signalNumber)
{
    for (const Handled &handled : g_handled) {
        if (handled.signalNumber.load() == signalNumber)
            return true;
    }
    return false;
}

void handle(int signalNumber)
{
    for (Handled &handled : g_handled) {
        if (handled.signalNumber.load() != 0)
            continue;
        if (::sigaction(signalNumber, nullptr, &handled.earlier) != 0)
            return;
        handled.signalNumber.store(signalNumber);
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = runStepsThenGoOn;
        sigemptyset(&action.sa_mask);
        ::sigaction(signalNumber, &action, nullptr);
        return;
    }
}

} // namespace

void runFirstOnSignals(std::initializer_list<int> signalNumbers, void (*step)())
{
    for (int signalNumber : signalNumbers) {
        struct sigaction current;
        if (::sigaction(signalNumber, nullptr, &current) != 0)
            continue;
        // Under SA_SIGINFO the handler lives in sa_sigaction, so sa_handler is only compared
        // without that flag.
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN)
            continue;
        for (Step &slot : g_steps) {
            if (slot.signalNumber.load() == 0) {
                // run is set before the number is stored, so a handler that finds the number also
                // finds run.
                slot.run = step;
                slot.signalNumber.store(signalNumber);
                break;
            }
        }
        // A second step for a signal keeps the first saved action; installing again would save
        // this handler as the earlier one.
        if (!alreadyHandled(signalNumber))
            handle(signalNumber);
    }
}

} // namespace processsignals
