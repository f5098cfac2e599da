/*
 * Holds a measured band's placed items and splits the band at a page break. split() first moves
 * the cut up to the top of the highest text line the cut would cross. It then sorts each item into
 * an upper or lower part: text is divided between its lines, other boxes are cut, and lines that
 * span the band's height are stretched over both parts. Lower items are shifted so that the second
 * part starts at 0. items and spansHeight are kept parallel, index for index.
 */
#include "engine/measuredband.h"

#include "engine/units.h"

#include <algorithm>

namespace engine {

using units::kEpsilonMm;

// Both vectors grow together, so spansHeight[i] always describes items[i], which split() depends
// on.
void MeasuredBand::append(PlacedItem item, bool spans)
{
    items.push_back(std::move(item));
    spansHeight.push_back(spans);
}

// Moves only the items; heightMm and cuts keep their values.
void MeasuredBand::offsetBy(double dxMm, double dyMm)
{
    for (PlacedItem &item : items)
        item.boxMm.translate(dxMm, dyMm);
}

std::pair<MeasuredBand, MeasuredBand> MeasuredBand::split(double cutMm) const
{
    double cut = cutMm;
    for (const PlacedItem &item : items) {
        if (item.kind != PlacedItem::Kind::Text)
            continue;
        for (int i = 0; i < item.lines.size(); ++i) {
            const double lineTop = item.boxMm.top() + i * item.lineHeightMm;
            // For example, with 5 mm lines starting at 10 mm and a cut at 17 mm, the line from 15
            // to 20 is crossed, so the cut becomes 15. The epsilon stops a line that merely
            // touches the cut from moving it.
            if (lineTop < cut - kEpsilonMm && lineTop + item.lineHeightMm > cut + kEpsilonMm)
                cut = std::min(cut, lineTop);
        }
    }
    // If the moved cut would leave nothing above it, because a line starting at the band's top
    // straddles the cut, the requested cut is kept. That first line then stays in the first part
    // even though it runs past the cut.
    if (cut <= kEpsilonMm)
        cut = cutMm;

    MeasuredBand first;
    MeasuredBand second;
    first.heightMm = cut;
    // Cut texts stay with the first part; the second part starts with none.
    first.cuts = cuts;
    // Clamped so that a cut below the band's height gives an empty second part instead of a
    // negative height.
    second.heightMm = std::max(0.0, heightMm - cut);
    for (size_t index = 0; index < items.size(); ++index) {
        const PlacedItem &item = items[index];
        const QRectF &box = item.boxMm;
        // A spanning line is drawn in both parts: the upper piece ends at the cut, and the lower
        // piece covers the whole second part from 0.
        if (spansHeight[index]) {
            PlacedItem upper = item;
            upper.boxMm.setBottom(cut);
            first.append(upper, true);
            PlacedItem lower = item;
            lower.boxMm = QRectF(box.left(), 0, box.width(), second.heightMm);
            second.append(lower, true);
            continue;
        }
        if (item.kind == PlacedItem::Kind::Text) {
            int linesAbove = 0;
            while (linesAbove < item.lines.size()
                   && box.top() + linesAbove * item.lineHeightMm < cut - kEpsilonMm)
                ++linesAbove;
            // A text whose lines all start above the cut, or a one-line text that starts above it,
            // stays whole in the first part.
            if (linesAbove == item.lines.size() || (linesAbove > 0 && item.lines.size() <= 1)) {
                first.append(item);
                continue;
            }
            if (linesAbove > 0) {
                PlacedItem upper = item;
                upper.lines = item.lines.mid(0, linesAbove);
                upper.lineWidthsMm = item.lineWidthsMm.mid(0, linesAbove);
                upper.boxMm.setHeight(linesAbove * item.lineHeightMm);
                first.append(upper);
            }
            PlacedItem lower = item;
            lower.lines = item.lines.mid(linesAbove);
            lower.lineWidthsMm = item.lineWidthsMm.mid(linesAbove);
            // The remaining lines move up by the cut, and their top is clamped to 0 for text that
            // began above the cut.
            const double lowerTop = box.top() + linesAbove * item.lineHeightMm - cut;
            lower.boxMm = QRectF(box.left(), std::max(0.0, lowerTop), box.width(),
                                 lower.lines.size() * item.lineHeightMm);
            second.append(lower);
            continue;
        }
        // A non-text item that starts at or below the cut moves up by the cut into the second
        // part.
        if (box.top() >= cut - kEpsilonMm) {
            PlacedItem lower = item;
            lower.boxMm.translate(0, -cut);
            second.append(lower);
            continue;
        }
        // An image is never cut: one that starts above the cut goes whole into the first part,
        // even if it crosses the cut.
        if (box.bottom() <= cut + kEpsilonMm || item.kind == PlacedItem::Kind::Image) {
            first.append(item);
            continue;
        }
        // Anything else that crosses the cut, such as a rectangle, becomes an upper piece ending
        // at the cut and a lower piece from 0 holding the remainder.
        PlacedItem upper = item;
        upper.boxMm.setBottom(cut);
        first.append(upper);
        PlacedItem lower = item;
        lower.boxMm = QRectF(box.left(), 0, box.width(), box.bottom() - cut);
        second.append(lower);
    }
    return {std::move(first), std::move(second)};
}

} // namespace engine
