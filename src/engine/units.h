#pragma once

namespace engine::units {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPointsPerInch = 72.0;

// A length in typographic points (1/72 inch) as millimetres.
constexpr double pointsToMm(double points)
{
    return points * kMmPerInch / kPointsPerInch;
}

// A length in device pixels at the given resolution (dots per inch) as millimetres.
constexpr double pixelsToMm(double pixels, double dpi)
{
    return pixels * kMmPerInch / dpi;
}

} // namespace engine::units
