#include "engine/pagepainter.h"

#include "engine/devicescale.h"
#include "engine/fontlibrary.h"
#include "engine/units.h"

#include <QPainter>

namespace engine {

namespace {

void paintRectangle(const PlacedItem &item, const DeviceScale &scale, QPainter &painter)
{
    const QRectF box = scale.rect(item.boxMm);
    if (item.fill.isValid())
        painter.fillRect(box, item.fill);
    if (!item.outline)
        return;
    const double penX = scale.x(PagePainter::outlineWidthMm());
    const double penY = scale.y(PagePainter::outlineWidthMm());
    if (box.width() <= 2 * penX || box.height() <= 2 * penY) {
        painter.fillRect(box, Qt::black);
        return;
    }
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), penY), Qt::black);
    painter.fillRect(QRectF(box.left(), box.bottom() - penY, box.width(), penY), Qt::black);
    painter.fillRect(QRectF(box.left(), box.top(), penX, box.height()), Qt::black);
    painter.fillRect(QRectF(box.right() - penX, box.top(), penX, box.height()), Qt::black);
}

void paintText(const PlacedItem &item, const DeviceScale &scale, const ReportFont *&currentFont, QPainter &painter)
{
    if (!currentFont || !(*currentFont == item.font)) {
        painter.setFont(FontLibrary::referenceFont(item.font));
        currentFont = &item.font;
    }
    const QRectF box = scale.rect(item.boxMm);
    if (item.clipToBox) {
        painter.save();
        painter.setClipRect(QRectF(box.left(), box.top() - box.height(), box.width(), 3 * box.height()));
    }
    const double ascent = scale.y(item.ascentMm);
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
        painter.drawText(QPointF(x, top + ascent), line);
    }
    if (item.clipToBox)
        painter.restore();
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
    painter.scale(device.pixelsPerMmX() / scale.pixelsPerMmX(), device.pixelsPerMmY() / scale.pixelsPerMmY());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::black);
    const ReportFont *currentFont = nullptr; // the painter's font, once a text has set it
    for (const PlacedItem &item : page.items) {
        switch (item.kind) {
        case PlacedItem::Kind::Rectangle:
            paintRectangle(item, scale, painter);
            break;
        case PlacedItem::Kind::Line:
            painter.fillRect(scale.rect(item.boxMm), Qt::black);
            break;
        case PlacedItem::Kind::Image:
            painter.drawImage(scale.rect(item.boxMm), item.image);
            break;
        case PlacedItem::Kind::Text:
            paintText(item, scale, currentFont, painter);
            break;
        }
    }
    painter.restore();
}

} // namespace engine
