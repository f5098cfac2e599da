#pragma once

#include "engine/page.h"

class QPainter;

namespace engine {

// Paints one composed page on any QPainter device, with the painter's origin at the
// paper's top-left corner: rectangles with their fill and a thin outline inside the
// box, lines as strokes, pictures, and text lines as the layout broke them. The page
// is drawn in pixels of the reference resolution (units::kReferenceDpi) under a scale
// to the device's resolution, so type sizes are exact on the screen, the printer and PDF.
class PagePainter
{
public:
    // The width of a rectangle's outline: the thinnest rule (units::kThinRulePt).
    static double outlineWidthMm();

    static void paint(const Page &page, QPainter &painter);
};

} // namespace engine
