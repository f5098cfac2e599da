#pragma once

#include <QList>
#include <QtGlobal>

#include <random>

namespace hostdb {

// A pseudo-random source that gives the same numbers for the same seed on every
// platform: the standard 64-bit Mersenne Twister (its output is fixed by the
// language) with our own reduction to ranges (the standard distributions are not).
class Prng
{
public:
    explicit Prng(quint64 seed) : m_engine(seed) {}

    quint64 next() { return m_engine(); }

    // A whole number in [low, high], both included, without modulo bias.
    qint64 between(qint64 low, qint64 high)
    {
        const quint64 span = quint64(high - low) + 1;
        const quint64 limit = span == 0 ? 0 : (~quint64(0) - (~quint64(0) % span));
        quint64 value = next();
        while (span != 0 && value >= limit)
            value = next();
        return low + qint64(span == 0 ? value : value % span);
    }

    // A number in [0, 1) with 53 random bits.
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

    bool chance(double probability) { return unit() < probability; }

    template<typename T>
    const T &pick(const QList<T> &items) { return items.at(int(between(0, items.size() - 1))); }

    // An index drawn with the given weights.
    int weighted(const QList<int> &weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        qint64 draw = between(0, total - 1);
        for (int i = 0; i < weights.size(); ++i) {
            if (draw < weights.at(i))
                return i;
            draw -= weights.at(i);
        }
        return int(weights.size()) - 1;
    }

private:
    std::mt19937_64 m_engine;
};

} // namespace hostdb
