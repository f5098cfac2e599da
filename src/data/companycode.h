#pragma once

#include <QString>

#include <cmath>

namespace data {

// The suite's company code: the column codigo_empresa is numeric(6,0), so a code is a
// number that rounds to at most six digits. Values that cannot be one (not finite,
// or too large for the column) are refused before they reach the database.
struct CompanyCode
{
    static constexpr int Digits = 6;
    static constexpr qint64 Largest = 999999;

    static bool fits(double value) { return std::isfinite(value) && std::fabs(value) < double(Largest) + 0.5; }
};

} // namespace data
