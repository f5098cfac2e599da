#include "processsignals/signalsheld.h"

#include <atomic>
#include <csignal>
#include <cstdint>

namespace processsignals {

namespace {

std::atomic<int> g_holders{0};
// Bit n: signal n was held. Signal numbers run from 1 to SIGRTMAX (64 on Linux).
std::atomic<std::uint64_t> g_deferred{0};

std::uint64_t bitOf(int signalNumber)
{
    return signalNumber > 0 && signalNumber <= 64 ? std::uint64_t(1) << (signalNumber - 1) : 0;
}

} // namespace

SignalsHeld::SignalsHeld()
{
    g_holders.fetch_add(1);
}

SignalsHeld::~SignalsHeld()
{
    if (g_holders.fetch_sub(1) != 1)
        return;
    const std::uint64_t deferred = g_deferred.exchange(0);
    for (int signalNumber = 1; signalNumber <= 64; ++signalNumber) {
        if (deferred & bitOf(signalNumber))
            ::raise(signalNumber);
    }
}

bool SignalsHeld::deferIfHeld(int signalNumber)
{
    const std::uint64_t bit = bitOf(signalNumber);
    if (bit == 0)
        return false;
    // Noted first, then the holders looked at: a hold that ends in between raises the
    // signal itself (its destructor takes the note), and this handler leaves it alone.
    g_deferred.fetch_or(bit);
    if (g_holders.load() > 0)
        return true;
    return (g_deferred.fetch_and(~bit) & bit) == 0;
}

bool SignalsHeld::anyDeferred()
{
    return g_deferred.load() != 0;
}

} // namespace processsignals
