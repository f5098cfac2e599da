#include "engine/paintbatches.h"

#include "engine/shapedline.h"

#include <QPainter>

namespace engine {

namespace {

// Overlaps thinner than this (in the painter's units, pixels of the reference resolution:
// 1/100 pt) are the rounding of two boxes that meet edge to edge, not an overlap.
constexpr double kTouchingPx = 1.0;

// Texts are drawn in black.
constexpr QColor kTextColour(0, 0, 0);

bool overlapping(const QRectF &a, const QRectF &b)
{
    const QRectF common = a.intersected(b);
    return common.width() > kTouchingPx && common.height() > kTouchingPx;
}

} // namespace

void PaintBatches::cover(Batch &batch, const QRectF &extent)
{
    batch.covers.push_back(extent);
    batch.bounds = batch.bounds.isNull() ? extent : batch.bounds.united(extent);
}

bool PaintBatches::overlaps(const Batch &batch, const QRectF &extent)
{
    if (!overlapping(batch.bounds, extent))
        return false;
    for (const QRectF &covered : batch.covers)
        if (overlapping(covered, extent))
            return true;
    return false;
}

template <typename Fits>
PaintBatches::Batch *PaintBatches::joinable(const QRectF &extent, const QColor &colour, Fits fits)
{
    for (auto batch = m_batches.rbegin(); batch != m_batches.rend(); ++batch) {
        if (fits(*batch))
            return &*batch;
        // Two opaque layers of one colour give the same pixels in either order (the
        // blend of their edges is symmetric): only another colour holds the item back.
        const bool sameColour = batch->kind != Batch::Kind::Image && batch->colour == colour;
        if (!sameColour && overlaps(*batch, extent))
            return nullptr;
    }
    return nullptr;
}

PaintBatches::Batch &PaintBatches::append(Batch::Kind kind)
{
    Batch &batch = m_batches.emplace_back();
    batch.kind = kind;
    if (kind == Batch::Kind::Glyphs || kind == Batch::Kind::ClippedText)
        m_latestText = qsizetype(m_batches.size()) - 1;
    return batch;
}

void PaintBatches::addFill(const QRectF &box, const QColor &colour)
{
    // A translucent colour blends where its boxes overlap: each such box is drawn alone.
    Batch *batch = colour.alpha() == 255
        ? joinable(box, colour, [&](const Batch &b) { return b.kind == Batch::Kind::Fill && b.colour == colour; })
        : nullptr;
    if (!batch) {
        batch = &append(Batch::Kind::Fill);
        batch->colour = colour;
    }
    batch->rects.append(box);
    cover(*batch, box);
}

void PaintBatches::addText(const QString &line, const QFont &font, const QPointF &baseline, const QRectF &extent)
{
    for (const QGlyphRun &run : ShapedLine::glyphRuns(font, line)) {
        const QRawFont rawFont = run.rawFont();
        // Texts keep their order among themselves, the order a reader extracts them in:
        // a line joins only the latest text batch.
        const Batch *latestText = m_latestText < 0 ? nullptr : &m_batches[size_t(m_latestText)];
        Batch *batch = latestText && latestText->kind == Batch::Kind::Glyphs && latestText->rawFont == rawFont
            ? joinable(extent, kTextColour, [&](const Batch &b) { return &b == latestText; })
            : nullptr;
        if (!batch) {
            batch = &append(Batch::Kind::Glyphs);
            batch->rawFont = rawFont;
            batch->colour = kTextColour;
        }
        batch->glyphs.append(run.glyphIndexes());
        for (const QPointF &position : run.positions())
            batch->positions.append(baseline + position);
        cover(*batch, extent);
    }
}

void PaintBatches::addClippedText(const QList<QPair<QPointF, QString>> &lines, const QFont &font, const QRectF &clip)
{
    Batch &batch = append(Batch::Kind::ClippedText);
    batch.colour = kTextColour;
    batch.font = font;
    batch.lines = lines;
    batch.box = clip;
    cover(batch, clip);
}

void PaintBatches::addImage(const QRectF &box, const QImage &image)
{
    Batch &batch = append(Batch::Kind::Image);
    batch.box = box;
    batch.image = image;
    cover(batch, box);
}

void PaintBatches::paint(QPainter &painter)
{
    for (const Batch &batch : m_batches) {
        switch (batch.kind) {
        case Batch::Kind::Fill:
            painter.setPen(Qt::NoPen);
            painter.setBrush(batch.colour);
            // One call per box: a PDF reader snaps a lone box's edges to whole device
            // pixels (as it does for every thin rule), never those of a path of many.
            for (const QRectF &box : batch.rects)
                painter.drawRect(box);
            break;
        case Batch::Kind::Glyphs: {
            QGlyphRun run;
            run.setRawFont(batch.rawFont);
            run.setGlyphIndexes(batch.glyphs);
            run.setPositions(batch.positions);
            painter.setPen(kTextColour);
            painter.drawGlyphRun(QPointF(0, 0), run);
            break;
        }
        case Batch::Kind::ClippedText:
            painter.save();
            painter.setPen(kTextColour);
            painter.setFont(batch.font);
            painter.setClipRect(batch.box);
            for (const auto &[baseline, text] : batch.lines)
                painter.drawText(baseline, text);
            painter.restore();
            break;
        case Batch::Kind::Image:
            painter.drawImage(batch.box, batch.image);
            break;
        }
    }
    m_batches.clear();
    m_latestText = -1;
}

} // namespace engine
