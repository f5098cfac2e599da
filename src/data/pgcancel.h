#pragma once

namespace data {

class Connection;

// The cancel requests of the open PostgreSQL sessions, made ready when a session opens so
// that a signal handler can send them: a program stopped by a signal while one of its
// statements waits (on a lock, on a long query) first asks the server to cancel it, so
// the server session does not stay in the lock queue after the program is gone.
class PgCancel
{
public:
    // Connection::open and close keep the table.
    static void arm(const Connection &connection);
    static void disarm(const Connection &connection);

    // Sends the cancel request of every armed session; safe inside a signal handler.
    static void cancelAll();

    // For programs: SIGINT, SIGTERM, SIGHUP and SIGQUIT first cancel every session's
    // statement, then go on to the action they had before (the output files' clean-up,
    // or the end of the process). Signals the process ignores stay ignored. Call it after
    // the other signal set-ups; a library leaves the signals to its host.
    static void cancelOnSignals();
};

} // namespace data
