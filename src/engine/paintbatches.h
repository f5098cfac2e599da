#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QRawFont>
#include <QRectF>

#include <vector>

class QPainter;

namespace engine {

// A page's drawing gathered into as few painter state changes and calls as its stacking
// allows: boxes of one colour are drawn one after the other under one pen and brush, the
// texts of one font that follow one another as one glyph run. An item joins the latest
// batch of its kind (same colour, same font) only when nothing of another colour painted
// between that batch and the item overlaps it, so every overlap keeps its painting order
// and the page looks as if drawn item by item; texts keep their order among themselves.
// Qt's PDF writer emits the graphics state again for every change and every text call,
// so fewer of them are fewer operators on the page. Coordinates are the painter's.
class PaintBatches
{
public:
    // A box filled with one colour (rules, outlines and fills alike).
    void addFill(const QRectF &box, const QColor &colour);
    // One line of text with its baseline starting at baseline, covering extent.
    void addText(const QString &line, const QFont &font, const QPointF &baseline, const QRectF &extent);
    // Lines of text drawn with their own clip, as one step: a text cut at its box.
    void addClippedText(const QList<QPair<QPointF, QString>> &lines, const QFont &font, const QRectF &clip);
    void addImage(const QRectF &box, const QImage &image);

    // Paints every batch in order, pen and brush set once per batch, and empties the list.
    void paint(QPainter &painter);

private:
    struct Batch
    {
        enum class Kind { Fill, Glyphs, ClippedText, Image };
        Kind kind = Kind::Fill;
        QColor colour;                 // Fill, Glyphs, ClippedText
        QList<QRectF> rects;           // Fill: the boxes
        QRawFont rawFont;              // Glyphs
        QList<quint32> glyphs;         // Glyphs: the glyph indexes ...
        QList<QPointF> positions;      // ... and their baseline positions
        QFont font;                    // ClippedText
        QList<QPair<QPointF, QString>> lines; // ClippedText: baseline start and text
        QRectF box;                    // ClippedText: the clip; Image: the target
        QImage image;                  // Image
        std::vector<QRectF> covers;    // what the batch paints over
        QRectF bounds;                 // the union of covers
    };

    // The latest batch that an item of colour covering extent may join (fits tells
    // which batches take it), or null when none does or a later batch of another
    // colour overlaps the item.
    template <typename Fits>
    Batch *joinable(const QRectF &extent, const QColor &colour, Fits fits);
    Batch &append(Batch::Kind kind);
    static void cover(Batch &batch, const QRectF &extent);
    static bool overlaps(const Batch &batch, const QRectF &extent);

    std::vector<Batch> m_batches;
    qsizetype m_latestText = -1; // the index of the latest text batch, if any
};

} // namespace engine
