#pragma once

#include "engine/reportfont.h"

#include <QFont>

namespace engine {

// The faces that render the layouts' fonts: Arial is drawn with Liberation Sans and
// Verdana with DejaVu Sans, which share their metrics. The font files are loaded into
// the application once, from R01_FONT_DIRS (directories separated by ':') or the
// system's font folders. A family without a face, or a face that cannot be loaded,
// is an EngineError: a report is never drawn with a substitute font.
// Needs a QGuiApplication.
class FontLibrary
{
public:
    // Loads the faces; throws EngineError when one is missing. Later calls do nothing.
    // Any thread may load them; they are in before any text is measured or painted.
    static void ensureLoaded();
    // The installed family that renders a layout's family ("Arial" -> "Liberation Sans").
    static QString renderingFamily(const QString &designFamily);
    // The font a layout asks for, sized in whole pixels of the reference resolution
    // (units::kReferenceDpi, where a pixel is 1/100 pt, so the size is exact to the
    // hundredth of a point whatever device it is drawn on) and without hinting, so
    // that widths scale linearly. Sizes finer than 1/100 pt are rounded to it.
    static QFont referenceFont(const ReportFont &wanted);
};

} // namespace engine
