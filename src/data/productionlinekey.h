#pragma once

#include "data/wholekey.h"

namespace data {

// The key of a production line: the column id_linha_producao is numeric(10,0).
struct ProductionLineKey
{
    static constexpr int Digits = 10;
    static constexpr qint64 Largest = 9999999999;

    // The key that value is, or nothing when no line can have it.
    static std::optional<qint64> fromDouble(double value) { return wholeKey(value, Largest); }
};

} // namespace data
