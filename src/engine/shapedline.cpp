#include "engine/shapedline.h"

#include <QHash>
#include <QTextLayout>

#include <utility>
#include <vector>

namespace engine {

namespace {

// Lines kept per font before the table starts again: far more than a report's distinct
// texts on a page, and a bound on the memory of a long run.
constexpr qsizetype kLinesKept = 50000;

struct Shaped
{
    QList<QGlyphRun> runs;
    double advancePx = 0;
};

// Characters after which a text layout starts a new line: such a text is no single line.
bool breaksLines(const QString &text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case u'\v':
        case u'\f':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
        case u'\u0085': // next line
            return true;
        default:
            break;
        }
    }
    return false;
}

Shaped shape(const QFont &font, const QString &line)
{
    // The layout keeps what it shaped for its line, so the glyph runs below are read
    // from the same shaping instead of shaping the text again.
    QTextLayout layout(line, font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    layout.endLayout();
    if (!textLine.isValid())
        return {};
    Shaped shaped;
    shaped.advancePx = textLine.horizontalAdvance();
    shaped.runs = textLine.glyphRuns();
    const QPointF toBaseline(0, -textLine.ascent());
    for (QGlyphRun &run : shaped.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position += toBaseline;
        run.setPositions(positions);
    }
    return shaped;
}

const Shaped &shaped(const QFont &font, const QString &line)
{
    // A report uses a handful of fonts: a short list searched by value.
    thread_local std::vector<std::pair<QFont, QHash<QString, Shaped>>> tables;
    auto table = tables.begin();
    while (table != tables.end() && !(table->first == font))
        ++table;
    if (table == tables.end()) {
        tables.emplace_back(font, QHash<QString, Shaped>());
        table = tables.end() - 1;
    }
    QHash<QString, Shaped> &lines = table->second;
    if (const auto known = lines.constFind(line); known != lines.constEnd())
        return *known;
    if (lines.size() >= kLinesKept)
        lines.clear();
    return *lines.insert(line, shape(font, line));
}

} // namespace

QList<QGlyphRun> ShapedLine::glyphRuns(const QFont &font, const QString &line)
{
    return shaped(font, line).runs;
}

std::optional<double> ShapedLine::advance(const QFont &font, const QString &line)
{
    if (breaksLines(line))
        return std::nullopt;
    return shaped(font, line).advancePx;
}

} // namespace engine
