#include "data/pgcancel.h"

#include "data/pgsession.h"

#include <libpq-fe.h>

#include <atomic>
#include <csignal>
#include <cstring>

#include <pthread.h>

namespace data {

namespace {

// A fixed table that the handler reads without locks or allocation.
constexpr int SlotCount = 16;

struct Slot
{
    std::atomic<const Connection *> owner{nullptr};
    std::atomic<PGcancel *> cancel{nullptr};
};

Slot g_slots[SlotCount];

constexpr int CancellingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction g_previous[sizeof CancellingSignals / sizeof *CancellingSignals];

// Holds the cancelling signals back while the table changes, so the handler never
// reads a request being freed.
class SignalsHeld
{
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signalNumber : CancellingSignals)
            sigaddset(&held, signalNumber);
        pthread_sigmask(SIG_BLOCK, &held, &m_previous);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

private:
    sigset_t m_previous;
};

extern "C" void cancelThenGoOn(int signalNumber)
{
    const int savedErrno = errno;
    PgCancel::cancelAll();
    for (std::size_t i = 0; i < sizeof CancellingSignals / sizeof *CancellingSignals; ++i) {
        if (CancellingSignals[i] == signalNumber)
            ::sigaction(signalNumber, &g_previous[i], nullptr);
    }
    errno = savedErrno;
    // Held until this handler returns, then the earlier action takes it.
    ::raise(signalNumber);
}

} // namespace

void PgCancel::arm(const Connection &connection)
{
    PGconn *conn = PgSession::handle(connection);
    if (!conn)
        return;
    PGcancel *cancel = PQgetCancel(conn);
    if (!cancel)
        return;
    const SignalsHeld held;
    for (Slot &slot : g_slots) {
        const Connection *expected = nullptr;
        if (slot.owner.compare_exchange_strong(expected, &connection)) {
            slot.cancel.store(cancel);
            return;
        }
    }
    PQfreeCancel(cancel); // more sessions at once than the table holds: none for this one
}

void PgCancel::disarm(const Connection &connection)
{
    const SignalsHeld held;
    for (Slot &slot : g_slots) {
        if (slot.owner.load() == &connection) {
            PQfreeCancel(slot.cancel.exchange(nullptr));
            slot.owner.store(nullptr);
        }
    }
}

void PgCancel::cancelAll()
{
    for (Slot &slot : g_slots) {
        if (PGcancel *cancel = slot.cancel.load()) {
            char error[256];
            PQcancel(cancel, error, int(sizeof error));
        }
    }
}

void PgCancel::cancelOnSignals()
{
    for (std::size_t i = 0; i < sizeof CancellingSignals / sizeof *CancellingSignals; ++i) {
        struct sigaction current;
        if (::sigaction(CancellingSignals[i], nullptr, &current) != 0)
            continue;
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN)
            continue;
        g_previous[i] = current;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = cancelThenGoOn;
        sigemptyset(&action.sa_mask);
        ::sigaction(CancellingSignals[i], &action, nullptr);
    }
}

} // namespace data
