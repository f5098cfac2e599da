#pragma once

#include <QString>

namespace forms {

// The suite's screens are designed in "MS Sans Serif" 8 pt, a face this system does not
// have; left to the font matcher it falls back to a face about 12% wider, and captions
// overflow the boxes the designs give them. ScreenFont maps the design family to an
// installed face of close metrics. Measured against the design's own auto-sized
// captions at 96 dpi ("Linha Produção" 75 px, "Data do Abate" 69 px, "Imprimir GTA"
// 60 px, 204 px in all), 8 pt gives: DejaVu Sans 84/79/72 (235, +15%), Liberation
// Sans 77/70/64 (211, +3%), DejaVu Sans Condensed 76/71/64 (211, +3%), Liberation Sans
// Narrow 63/57/53 (173, -15%). Liberation Sans comes first: it is the face the reports
// already draw with, in every installation; DejaVu Sans Condensed follows where it is
// installed.
class ScreenFont
{
public:
    static constexpr const char *DesignFamily = "MS Sans Serif";

    // Registers the substitutes once per process; later calls do nothing. Call before
    // the first window that uses the design family is built.
    static void install();

    // The installed family that draws the design family.
    static QString renderingFamily();
};

} // namespace forms
