#include "engine/shapedline.h"

#include <QHash>
#include <QRawFont>
#include <QTextLayout>

#include <array>
#include <memory>
#include <mutex>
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

Shaped shapeWithLayout(const QFont &font, const QString &line)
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

// A face as every thread names it: a glyph index means the same glyph in the same face,
// whichever thread's font engine drew it from the file.
QString faceKey(const QRawFont &face)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(face.familyName(), face.styleName())
        .arg(face.pixelSize(), 0, 'g', 17)
        .arg(face.weight())
        .arg(int(face.style()));
}

// A shaped line without the font engines of the thread that shaped it: faces by name,
// glyph indexes and positions.
struct PortableLine
{
    struct Run
    {
        QString face;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    double advancePx = 0;
    QList<Run> runs;
};

// The lines shaped so far by any thread, by font and text, for the other threads: a
// report composed on one thread and painted on another shapes each text once.
class PublishedLines
{
public:
    static PublishedLines &instance()
    {
        static PublishedLines lines;
        return lines;
    }

    std::optional<PortableLine> find(const QString &fontKey, const QString &line) const
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        const auto found = m_lines.constFind(qMakePair(fontKey, line));
        if (found == m_lines.constEnd())
            return std::nullopt;
        return *found;
    }

    void publish(const QString &fontKey, const QString &line, PortableLine shaped)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (m_lines.size() >= kLinesKept)
            m_lines.clear();
        m_lines.insert(qMakePair(fontKey, line), std::move(shaped));
    }

private:
    mutable std::mutex m_lock;
    QHash<QPair<QString, QString>, PortableLine> m_lines;
};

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

// Advances in the font engine's fixed point (1/64 px), in which shaping adds them up.
qint64 fixed(double px)
{
    return qRound64(px * 64.0);
}

// The lines of one font shaped so far, and the pieces composable lines are put together
// from: each composable character shaped alone, and the advance of each pair of them.
class FontLines
{
public:
    explicit FontLines(const QFont &font)
        : m_font(font)
        , m_fontKey(font.key())
    {
    }

    const QFont &font() const { return m_font; }

    const Shaped &shaped(const QString &line)
    {
        if (const auto known = m_lines.constFind(line); known != m_lines.constEnd())
            return *known;
        std::optional<Shaped> made = composable(line) ? composed(line) : std::nullopt;
        if (!made)
            made = published(line);
        if (!made)
            made = shape(line, Publishing::Yes);
        if (m_lines.size() >= kLinesKept)
            m_lines.clear();
        return *m_lines.insert(line, std::move(*made));
    }

private:
    enum class Publishing { No, Yes };

    // Shaped on this thread; the faces its runs use become this thread's to name. A line
    // published is handed to the other threads as glyphs.
    Shaped shape(const QString &line, Publishing publishing = Publishing::No)
    {
        Shaped shaped = shapeWithLayout(m_font, line);
        PortableLine portable;
        portable.advancePx = shaped.advancePx;
        for (const QGlyphRun &run : shaped.runs) {
            const QRawFont face = run.rawFont();
            const QString key = faceKey(face);
            if (!m_faces.contains(key))
                m_faces.insert(key, face);
            if (publishing == Publishing::Yes)
                portable.runs.append({key, run.glyphIndexes(), run.positions()});
        }
        if (publishing == Publishing::Yes)
            PublishedLines::instance().publish(m_fontKey, line, std::move(portable));
        return shaped;
    }

    // A line another thread shaped, drawn with this thread's faces; none when it was not
    // shaped yet or uses a face this thread has not met (it is then shaped here).
    std::optional<Shaped> published(const QString &line) const
    {
        const std::optional<PortableLine> portable = PublishedLines::instance().find(m_fontKey, line);
        if (!portable)
            return std::nullopt;
        Shaped shaped;
        shaped.advancePx = portable->advancePx;
        for (const PortableLine::Run &portableRun : portable->runs) {
            const auto face = m_faces.constFind(portableRun.face);
            if (face == m_faces.constEnd())
                return std::nullopt;
            QGlyphRun run;
            run.setRawFont(*face);
            run.setGlyphIndexes(portableRun.glyphs);
            run.setPositions(portableRun.positions);
            shaped.runs.append(run);
        }
        return shaped;
    }

    struct Piece
    {
        bool known = false;
        bool usable = false; // one glyph of the font the other pieces have
        quint32 glyph = 0;
        QPointF position;    // the glyph's, shaped alone
        qint64 advance = 0;  // 1/64 px
    };

    const Piece &piece(char16_t c)
    {
        Piece &piece = m_pieces[c];
        if (piece.known)
            return piece;
        piece.known = true;
        const Shaped alone = shape(QString(QChar(c)));
        if (alone.runs.size() != 1 || alone.runs.first().glyphIndexes().size() != 1)
            return piece;
        const QGlyphRun &run = alone.runs.first();
        if (m_rawFont.isValid() && !(run.rawFont() == m_rawFont))
            return piece;
        m_rawFont = run.rawFont();
        piece.usable = true;
        piece.glyph = run.glyphIndexes().first();
        piece.position = run.positions().first();
        piece.advance = fixed(alone.advancePx);
        return piece;
    }

    qint64 pairAdvance(char16_t first, char16_t second)
    {
        const quint32 key = quint32(first) << 16 | second;
        if (const auto known = m_pairs.constFind(key); known != m_pairs.constEnd())
            return *known;
        const qint64 advance = fixed(shape(QString(QChar(first)) + QChar(second)).advancePx);
        m_pairs.insert(key, advance);
        return advance;
    }

    // A composable line put together from its pieces: a glyph's advance is its own
    // plus the kerning of its pair with the next glyph (the pair's advance less both
    // glyphs'), exactly as shaping the whole line adds them up. None when a character
    // is not one glyph of the font.
    std::optional<Shaped> composed(const QString &line)
    {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        glyphs.reserve(line.size());
        positions.reserve(line.size());
        qint64 x = 0; // 1/64 px
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char16_t c = line.at(i).unicode();
            const Piece &own = piece(c);
            if (!own.usable)
                return std::nullopt;
            glyphs << own.glyph;
            positions << own.position + QPointF(double(x) / 64.0, 0);
            if (i + 1 == line.size()) {
                x += own.advance;
                break;
            }
            const char16_t next = line.at(i + 1).unicode();
            x += pairAdvance(c, next) - piece(next).advance;
        }
        QGlyphRun run;
        run.setRawFont(m_rawFont);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        Shaped result;
        result.runs = {run};
        result.advancePx = double(x) / 64.0;
        return result;
    }

    QFont m_font;
    QString m_fontKey;                   // the font as every thread names it
    QHash<QString, Shaped> m_lines;
    QHash<QString, QRawFont> m_faces;    // faces this thread has shaped with, by faceKey()
    QRawFont m_rawFont;                  // the composable characters' font
    std::array<Piece, 128> m_pieces;     // by character (composable ones are ASCII)
    QHash<quint32, qint64> m_pairs;      // pair of characters -> its advance, 1/64 px
};

const Shaped &shaped(const QFont &font, const QString &line)
{
    // A report uses a handful of fonts: a short list searched by value.
    thread_local std::vector<std::unique_ptr<FontLines>> tables;
    for (const auto &table : tables)
        if (table->font() == font)
            return table->shaped(line);
    return tables.emplace_back(std::make_unique<FontLines>(font))->shaped(line);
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
