#pragma once

#include <QSizeF>

namespace engine {

// Paper and margins, in millimetres. The default is A4 landscape with 6.35 mm margins.
struct PageSetup
{
    double paperWidthMm = 297.0;
    double paperHeightMm = 210.0;
    double marginLeftMm = 6.35;
    double marginTopMm = 6.35;
    double marginRightMm = 6.35;
    double marginBottomMm = 6.35;

    QSizeF paperSizeMm() const { return {paperWidthMm, paperHeightMm}; }
    bool isLandscape() const { return paperWidthMm > paperHeightMm; }
    double printableWidthMm() const { return paperWidthMm - marginLeftMm - marginRightMm; }
    double printableHeightMm() const { return paperHeightMm - marginTopMm - marginBottomMm; }
};

} // namespace engine
