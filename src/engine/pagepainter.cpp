/*
 * Draws one composed page by turning each placed item's millimetre box into pixels of the
 * reference resolution and handing fills, text lines and images to a PaintBatches. The painter is
 * scaled from those pixels to the device's own pixels, and the batches are painted only after
 * every item has been added. Each rectangle outline becomes four black strips inside its box.
 * Lines of a clipped text item are gathered and sent as one clipped group.
 */
#include "engine/pagepainter.h"

#include "engine/devicescale.h"
#include "engine/fontlibrary.h"
#include "engine/paintbatches.h"
#include "engine/units.h"

#include <QPainter>

namespace engine {

namespace {

// Fill comes first, so the outline strips are added later and land on top of it.
void addRectangle(const PlacedItem &item, const DeviceScale &scale, PaintBatches &batches)
{
    const QRectF box = scale.rect(item.boxMm);
    if (item.fill.isValid())
        batches.addFill(box, item.fill);
    if (!item.outline)
        return;
    const double penX = scale.x(PagePainter::outlineWidthMm());
    const double penY = scale.y(PagePainter::outlineWidthMm());
    // If the box is no more than two pen widths across or down, the opposite strips would meet or
    // overlap, so the whole box is filled black instead.
    if (box.width() <= 2 * penX || box.height() <= 2 * penY) {
        batches.addFill(box, Qt::black);
        return;
    }
    // The four strips lie inside the box (top, bottom, left, right), so the outline never reaches
    // past the box's edges; the corners are covered twice, by the same colour.
    batches.addFill(QRectF(box.left(), box.top(), box.width(), penY), Qt::black);
    batches.addFill(QRectF(box.left(), box.bottom() - penY, box.width(), penY), Qt::black);
    batches.addFill(QRectF(box.left(), box.top(), penX, box.height()), Qt::black);
    batches.addFill(QRectF(box.right() - penX, box.top(), penX, box.height()), Qt::black);
}

// Each non-empty line is placed by its measured width and alignment, then added either at once
// with a slightly padded extent or, for clipped items, gathered into one clipped group.
void addText(const PlacedItem &item, const DeviceScale &scale, PaintBatches &batches)
{
    const QFont font = FontLibrary::referenceFont(item.font);
    const QRectF box = scale.rect(item.boxMm);
    const double ascent = scale.y(item.ascentMm);
    const double lineHeight = scale.y(item.lineHeightMm);
    // Ink may reach a little past a line's measured box (accents, overhangs).
    const double margin = lineHeight / 8.0;
    QList<QPair<QPointF, QString>> clipped;
    for (int i = 0; i < item.lines.size(); ++i) {
        const QString &line = item.lines.at(i);
        if (line.isEmpty())
            continue;
        const double width = scale.x(item.lineWidthsMm.at(i));
        double x = box.left();
        if (item.align == Align::Right)
            x = box.right() - width;
        else if (item.align == Align::Centre)
            x = box.left() + (box.width() - width) / 2.0;
        const double top = box.top() + scale.y(i * item.lineHeightMm);
        const QPointF baseline(x, top + ascent);
        if (item.clipToBox)
            clipped.append({baseline, line});
        else
            batches.addText(line, font, baseline, QRectF(x, top, width, lineHeight).adjusted(-margin, -margin, margin, margin));
    }
    if (!clipped.isEmpty())
        batches.addClippedText(clipped, font, QRectF(box.left(), box.top() - box.height(), box.width(), 3 * box.height()));
}

} // namespace

double PagePainter::outlineWidthMm()
{
    return units::pointsToMm(units::kThinRulePt);
}

void PagePainter::paint(const Page &page, QPainter &painter)
{
    // Everything is drawn in pixels of the reference resolution, scaled to the
    // device's own: type sizes stay exact on every device (see FontLibrary).
    const DeviceScale device(*painter.device());
    const DeviceScale scale(units::kReferenceDpi, units::kReferenceDpi);
    painter.save();
    // The factor is device pixels per mm over reference pixels per mm: a device at twice the
    // reference resolution gets 2 on each axis.
    painter.scale(device.pixelsPerMmX() / scale.pixelsPerMmX(), device.pixelsPerMmY() / scale.pixelsPerMmY());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    PaintBatches batches;
    for (const PlacedItem &item : page.items) {
        switch (item.kind) {
        case PlacedItem::Kind::Rectangle:
            addRectangle(item, scale, batches);
            break;
        case PlacedItem::Kind::Line:
            batches.addFill(scale.rect(item.boxMm), Qt::black);
            break;
        case PlacedItem::Kind::Image:
            batches.addImage(scale.rect(item.boxMm), item.image);
            break;
        case PlacedItem::Kind::Text:
            addText(item, scale, batches);
            break;
        }
    }
    batches.paint(painter);
    // Restoring drops the scale and render hint, so the caller's painter state is unchanged after
    // the call.
    painter.restore();
}

} // namespace engine
