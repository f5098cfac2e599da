#pragma once

#include "engine/cuttext.h"
#include "engine/placeditem.h"

#include <utility>
#include <vector>

namespace engine {

// A band measured for one record: its printed height and its items, in millimetres
// from the band's top-left corner. offsetBy() moves it onto the page.
struct MeasuredBand
{
    double heightMm = 0;
    std::vector<PlacedItem> items;
    std::vector<bool> spansHeight; // per item: a line that runs over the whole band height
    std::vector<CutText> cuts;     // texts of this band that do not print whole (page not yet known)

    void append(PlacedItem item, bool spans = false);
    void offsetBy(double dxMm, double dyMm);

    // Splits the band for a page break near cutMm: the cut moves up to the top of any
    // text line it would go through (unless that would leave nothing above it), text
    // items are divided between their lines, rectangles are cut, and the lines that
    // span the band span each part. The second part starts at its own top (0). The cut
    // texts go with the first part, where their element begins.
    std::pair<MeasuredBand, MeasuredBand> split(double cutMm) const;
};

} // namespace engine
