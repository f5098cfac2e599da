/*
 * Holds a fixed table of libpq cancel objects, keyed by the Connection that armed them. arm()
 * claims a free slot with a compare-exchange and disarm() frees it, both under a SignalsHeld
 * guard, while cancelAll() reads the slots with atomic loads only and sends every stored request.
 */
#include "data/pgcancel.h"

#include "data/pgsession.h"
#include "processsignals/signalsheld.h"
#include "processsignals/stepsonsignals.h"

#include <libpq-fe.h>

#include <atomic>
#include <csignal>

namespace data {

namespace {

// A fixed table that the handler reads without locks or allocation.
constexpr int SlotCount = 16;

// A slot is free while owner is null; cancel is stored only after owner is claimed and cleared
// before owner is released.
struct Slot
{
    std::atomic<const Connection *> owner{nullptr};
    std::atomic<PGcancel *> cancel{nullptr};
};

Slot g_slots[SlotCount];

} // namespace

void PgCancel::arm(const Connection &connection)
{
    PGconn *conn = PgSession::handle(connection);
    if (!conn)
        return;
    PGcancel *cancel = PQgetCancel(conn);
    if (!cancel)
        return;
    const processsignals::SignalsHeld held;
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
    const processsignals::SignalsHeld held;
    // For a session that was never armed the search finds no slot, so disarm() does nothing.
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
    processsignals::runFirstOnSignals({SIGINT, SIGTERM, SIGHUP, SIGQUIT}, cancelAll);
}

} // namespace data
