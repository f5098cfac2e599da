#include "engine/shapedline.h"

#include <QHash>
#include <QRawFont>
#include <QTextLayout>

#include <optional>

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

// Digits and the signs that join them in dates, times, counts and guide ranges, with
// single spaces between them: the report's most varied texts (a guide range or an
// arrival time is seldom printed twice) and the ones the fonts shape glyph by glyph,
// adjusting neighbouring pairs only (kerning), with no ligatures or contextual forms.
bool composable(const QString &line)
{
    if (line.size() < 3 || line.front() == u' ' || line.back() == u' ')
        return false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line.at(i).unicode();
        const bool digit = c >= u'0' && c <= u'9';
        const bool joiner = c == u'-' || c == u'/' || c == u':' || c == u'.' || c == u',';
        const bool singleSpace = c == u' ' && line.at(i - 1) != u' ';
        if (!digit && !joiner && !singleSpace)
            return false;
    }
    return true;
}

const Shaped &shaped(const QFont &font, const QString &line);

// Advances in the font engine's fixed point (1/64 px), in which shaping adds them up.
qint64 fixed(double px)
{
    return qRound64(px * 64.0);
}

// A composable line put together from its characters and neighbouring pairs, each
// shaped once: a glyph's advance is its own plus the kerning of its pair with the next
// glyph (the pair's advance less both glyphs'), exactly as shaping the whole line adds
// them. None when a character is not one glyph of the line's font.
std::optional<Shaped> composed(const QFont &font, const QString &line)
{
    QRawFont rawFont;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qint64 x = 0; // 1/64 px
    for (qsizetype i = 0; i < line.size(); ++i) {
        const Shaped single = shaped(font, line.mid(i, 1));
        if (single.runs.size() != 1 || single.runs.first().glyphIndexes().size() != 1)
            return std::nullopt;
        const QGlyphRun &run = single.runs.first();
        if (i == 0)
            rawFont = run.rawFont();
        else if (!(run.rawFont() == rawFont))
            return std::nullopt;
        glyphs << run.glyphIndexes().first();
        positions << run.positions().first() + QPointF(double(x) / 64.0, 0);
        qint64 advance = fixed(single.advancePx);
        if (i + 1 < line.size())
            advance = fixed(shaped(font, line.mid(i, 2)).advancePx) - fixed(shaped(font, line.mid(i + 1, 1)).advancePx);
        x += advance;
    }
    QGlyphRun run;
    run.setRawFont(rawFont);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    Shaped result;
    result.runs = {run};
    result.advancePx = double(x) / 64.0;
    return result;
}

const Shaped &shaped(const QFont &font, const QString &line)
{
    // A report uses a handful of fonts: a short list searched by value.
    thread_local std::vector<std::pair<QFont, QHash<QString, Shaped>>> tables;
    const auto table = [&]() -> QHash<QString, Shaped> & {
        for (auto &entry : tables)
            if (entry.first == font)
                return entry.second;
        return tables.emplace_back(font, QHash<QString, Shaped>()).second;
    };
    if (const auto known = table().constFind(line); known != table().constEnd())
        return *known;
    // Composing shapes the pieces first, into the same table.
    std::optional<Shaped> made = composable(line) ? composed(font, line) : std::nullopt;
    if (!made)
        made = shape(font, line);
    QHash<QString, Shaped> &lines = table();
    if (lines.size() >= kLinesKept)
        lines.clear();
    return *lines.insert(line, std::move(*made));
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
