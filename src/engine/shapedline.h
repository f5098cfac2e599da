#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>

namespace engine {

// The glyphs of one line of text in one font, shaped as QPainter::drawText shapes them,
// the baseline starting at (0, 0). A report repeats most of its texts (headings, footers,
// pens, cities, counts), so each line is shaped once per thread and kept: shaping, glyph
// metrics read from the font file, is the larger part of drawing a page.
class ShapedLine
{
public:
    static QList<QGlyphRun> glyphRuns(const QFont &font, const QString &line);
};

} // namespace engine
