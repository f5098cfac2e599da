#pragma once

#include "data/wholekey.h"

namespace data {

// The suite's company code: the column codigo_empresa is numeric(6,0), so a code is a
// whole number of at most six digits. Values that cannot be one (a fraction, not
// finite, too large for the column) are refused before they reach the database.
struct CompanyCode
{
    static constexpr int Digits = 6;
    static constexpr qint64 Largest = 999999;

    static bool fits(qint64 code) { return code >= -Largest && code <= Largest; }
    // The code that value is, or nothing when it is no company code.
    static std::optional<qint64> fromDouble(double value) { return wholeKey(value, Largest); }
};

} // namespace data
