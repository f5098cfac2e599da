#pragma once

namespace processsignals {

// Holds back, for the whole process, the end that a signal handled by one of our
// handlers would bring: while any SignalsHeld lives, such a handler only notes the
// signal (deferIfHeld()) and returns; when the last one goes, the noted signals are
// raised again and take their course. So a table that a handler reads is never changed
// under it, and a step that must not be cut in two (a print job created, then handed
// its document) finishes or undoes itself first. Unlike a signal mask, it holds for
// every thread: a signal delivered to a thread of Qt's is held as well.
class SignalsHeld
{
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

    // For a handler, first thing: true when the signal is held (noted, to be raised
    // again later); the handler then returns at once. Safe inside a signal handler.
    static bool deferIfHeld(int signalNumber);

    // Whether a signal is waiting for the hold to end, for a long step that can give up
    // early (a wait on a server). Safe inside a signal handler.
    static bool anyDeferred();
};

} // namespace processsignals
