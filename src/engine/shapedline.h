#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

#include <optional>

namespace engine {

// The glyphs of one line of text in one font, shaped as QPainter::drawText shapes them,
// the baseline starting at (0, 0), and the line's advance. A report repeats most of its
// texts (headings, footers, pens, cities, counts), and the layout measures every text
// it later paints: so each line is shaped once and kept, for the measurer and the
// painter alike. A thread keeps the lines it uses with its own font engines; a line
// shaped on another thread (a report composed on one thread and painted on another)
// comes over as glyph indexes and positions, drawn with this thread's faces. Shaping reads every glyph's metrics from the font file (at the
// reference resolution's sizes the font engine keeps none of them), which makes it the
// larger part of composing and drawing a page.
class ShapedLine
{
public:
    static QList<QGlyphRun> glyphRuns(const QFont &font, const QString &line);

    // The line's advance in the font's pixels, the same as QFontMetricsF::horizontalAdvance
    // gives; none for a text that a text layout would break into several lines (a line
    // or paragraph separator, a line feed), which has no single line to keep.
    static std::optional<double> advance(const QFont &font, const QString &line);
};

} // namespace engine
