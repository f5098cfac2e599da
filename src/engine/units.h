#pragma once

namespace engine::units {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kPointsPerMm = kPointsPerInch / kMmPerInch;

// The resolution at which the engine measures and paints: a whole multiple of 72, so
// that every type size to the hundredth of a point is a whole number of pixels. Qt
// sizes a font in whole pixels of the device it is drawn for; at 1,200 dpi it would
// print 8 pt as 7.98 pt and 10 pt as 10.02 pt.
inline constexpr int kReferenceDpi = 7200;

// Lengths of the layout closer than this are the same length (far below a device dot).
inline constexpr double kEpsilonMm = 1e-6;

// The thinnest rule the layouts draw: the lines' weight and the rectangles' outline,
// which is also one screen pixel at 96 dpi.
inline constexpr double kThinRulePt = 0.75;

// A length in typographic points (1/72 inch) as millimetres.
constexpr double pointsToMm(double points)
{
    return points * kMmPerInch / kPointsPerInch;
}

// A length in typographic points as device pixels at the given resolution.
constexpr double pointsToPixels(double points, double dpi)
{
    return points * dpi / kPointsPerInch;
}

// A length in device pixels at the given resolution (dots per inch) as millimetres.
constexpr double pixelsToMm(double pixels, double dpi)
{
    return pixels * kMmPerInch / dpi;
}

// A length in millimetres as device pixels at the given resolution (dots per inch).
constexpr double mmToPixels(double mm, double dpi)
{
    return mm * dpi / kMmPerInch;
}

// A resolution in dots per inch as the dots per metre that QImage keeps.
constexpr int dotsPerMeter(double dpi)
{
    return int(dpi / kMmPerInch * 1000.0 + 0.5);
}

} // namespace engine::units
