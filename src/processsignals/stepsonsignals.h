#pragma once

#include <initializer_list>

namespace processsignals {

// For programs: each of these signals first runs step (which must be safe inside a
// signal handler), then the steps added before it for that signal, then the action the
// signal had before the first of them (the output files' clean-up, or the end of the
// process). A held signal (SignalsHeld) waits for the hold to end. Signals the process
// ignores stay ignored. A library leaves the signals to its host and does not call this.
void runFirstOnSignals(std::initializer_list<int> signalNumbers, void (*step)());

} // namespace processsignals
