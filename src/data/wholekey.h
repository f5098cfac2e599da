#pragma once

#include <QtGlobal>

#include <cmath>
#include <optional>

namespace data {

// The suite's record keys are numeric(n,0) columns: whole numbers of at most n digits.
// The program holds them as qint64. Where a key arrives as a double (the host's company
// code, the keys of the production-line list) it is read here, once.
//
// The whole number that value is when it lies within -largest..largest; nothing for a
// fraction, an infinity, NaN or a larger number. largest must be exact as a double.
inline std::optional<qint64> wholeKey(double value, qint64 largest)
{
    if (!std::isfinite(value) || value != std::trunc(value) || std::fabs(value) > double(largest))
        return std::nullopt;
    return qint64(value);
}

} // namespace data
