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

QList<QGlyphRun> shape(const QFont &font, const QString &line)
{
    QTextLayout layout(line, font);
    layout.setCacheEnabled(false);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    layout.endLayout();
    if (!textLine.isValid())
        return {};
    QList<QGlyphRun> runs = textLine.glyphRuns();
    const QPointF toBaseline(0, -textLine.ascent());
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &position : positions)
            position += toBaseline;
        run.setPositions(positions);
    }
    return runs;
}

} // namespace

QList<QGlyphRun> ShapedLine::glyphRuns(const QFont &font, const QString &line)
{
    // A report uses a handful of fonts: a short list searched by value.
    thread_local std::vector<std::pair<QFont, QHash<QString, QList<QGlyphRun>>>> shaped;
    auto table = shaped.begin();
    while (table != shaped.end() && !(table->first == font))
        ++table;
    if (table == shaped.end()) {
        shaped.emplace_back(font, QHash<QString, QList<QGlyphRun>>());
        table = shaped.end() - 1;
    }
    QHash<QString, QList<QGlyphRun>> &lines = table->second;
    if (const auto known = lines.constFind(line); known != lines.constEnd())
        return *known;
    if (lines.size() >= kLinesKept)
        lines.clear();
    return *lines.insert(line, shape(font, line));
}

} // namespace engine
