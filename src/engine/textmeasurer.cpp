/*
 * Measures text at the reference resolution and breaks it into lines. measured() finds or builds a
 * per-font entry holding the reference QFont, its metrics and a cache of widths. widthPx takes a
 * width from ShapedLine, or from QFontMetricsF for text that a layout would split into lines.
 * breakLines normalises line endings into paragraphs. breakParagraph then keeps, fills word by
 * word or cuts each paragraph at graphemes, using breakAtCharacters for an over-wide word. Every
 * pixel value becomes millimetres through the one factor mmPerReferencePixel.
 */
#include "engine/textmeasurer.h"

#include "engine/fontlibrary.h"
#include "engine/shapedline.h"
#include "engine/units.h"

#include <QTextBoundaryFinder>

namespace engine {

namespace {

// Widths are compared with a margin far below a device pixel, so that a text
// measured exactly as wide as its box still fits it.
constexpr double kFitTolerancePx = 1e-6;

double mmPerReferencePixel()
{
    return units::pixelsToMm(1.0, units::kReferenceDpi);
}

} // namespace

TextMeasurer::TextMeasurer()
{
    // The application fonts are loaded before any reference font is looked up.
    FontLibrary::ensureLoaded();
}

TextMeasurer::~TextMeasurer() = default;

double TextMeasurer::MeasuredFont::widthPx(const QString &text)
{
    const auto found = widthsPx.constFind(text);
    if (found != widthsPx.constEnd())
        return found.value();
    // The painter shapes the same texts: the measure comes from that one shaping.
    const std::optional<double> shaped = ShapedLine::advance(reference, text);
    // ShapedLine gives none for text with line or paragraph separators; the metrics' width is then
    // kept in the cache the same way.
    const double width = shaped ? *shaped : metrics->horizontalAdvance(text);
    widthsPx.insert(text, width);
    return width;
}

// A const method hands out a mutable entry through the mutable list; entries are held by
// unique_ptr, so a reference returned stays valid when later fonts are added.
TextMeasurer::MeasuredFont &TextMeasurer::measured(const ReportFont &font) const
{
    // A report uses a handful of fonts: a short list searched by value.
    for (const auto &entry : m_fonts)
        if (entry->font == font)
            return *entry;
    auto entry = std::make_unique<MeasuredFont>();
    entry->font = font;
    entry->reference = FontLibrary::referenceFont(font);
    entry->metrics = std::make_unique<QFontMetricsF>(entry->reference);
    entry->heightPx = entry->metrics->height();
    entry->ascentPx = entry->metrics->ascent();
    m_fonts.push_back(std::move(entry));
    return *m_fonts.back();
}

double TextMeasurer::widthMm(const QString &text, const ReportFont &font) const
{
    return measured(font).widthPx(text) * mmPerReferencePixel();
}

double TextMeasurer::lineHeightMm(const ReportFont &font) const
{
    return measured(font).heightPx * mmPerReferencePixel();
}

double TextMeasurer::ascentMm(const ReportFont &font) const
{
    return measured(font).ascentPx * mmPerReferencePixel();
}

QStringList TextMeasurer::breakLines(const QString &text, const ReportFont &font, double widthMm,
                                     WrapMode mode, bool keepLongWords) const
{
    QString normalised = text;
    // CRLF is turned into one break before any lone CR, so it does not become two.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    // None returns the text's own lines unmeasured, even where one is wider than the box.
    if (mode == WrapMode::None)
        return paragraphs;

    MeasuredFont &m = measured(font);
    // The box width is turned into reference pixels so that it compares with the cached widths.
    const double widthPx = widthMm / mmPerReferencePixel();
    QStringList lines;
    for (const QString &paragraph : paragraphs)
        breakParagraph(paragraph, m, widthPx, mode, keepLongWords, lines);
    return lines;
}

void TextMeasurer::breakParagraph(const QString &paragraph, MeasuredFont &m, double widthPx, WrapMode mode,
                                  bool keepLongWords, QStringList &lines) const
{
    const auto fits = [&](const QString &candidate) { return m.widthPx(candidate) <= widthPx + kFitTolerancePx; };
    // An empty paragraph stays one empty line; a paragraph that fits is kept whole.
    if (paragraph.isEmpty() || fits(paragraph)) {
        lines << paragraph;
        return;
    }
    if (mode == WrapMode::AnyCharacter) {
        QString rest;
        breakAtCharacters(paragraph, m, widthPx, lines, rest);
        // The last partial line left by the character breaking is the paragraph's final line.
        lines << rest;
        return;
    }

    QString line;
    bool lineStarted = false;
    // Splitting on single spaces turns a run of spaces into empty words, which rejoin with one
    // space each, so the spacing is kept while it fits.
    for (const QString &word : paragraph.split(QLatin1Char(' '))) {
        if (lineStarted) {
            const QString candidate = line + QLatin1Char(' ') + word;
            if (fits(candidate)) {
                line = candidate;
                continue;
            }
            // The current line is closed when the next word does not fit, and the word starts a
            // new one.
            lines << line;
        }
        lineStarted = true;
        if (keepLongWords || fits(word)) {
            line = word;
        } else {
            line.clear();
            // Full lines of the word are pushed and its tail stays in line, so the following words
            // can continue after it.
            breakAtCharacters(word, m, widthPx, lines, line);
        }
    }
    lines << line;
}

void TextMeasurer::breakAtCharacters(const QString &text, MeasuredFont &m, double widthPx, QStringList &lines,
                                     QString &rest) const
{
    // Grapheme boundaries keep combining marks and surrogate pairs together.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int lineStart = 0;
    int previous = 0;
    for (int next = graphemes.toNextBoundary(); next != -1; next = graphemes.toNextBoundary()) {
        const QString candidate = text.mid(lineStart, next - lineStart);
        // Cuts only when the line already holds a grapheme, so a grapheme wider than the box still
        // gets a line. For "abcd" with room for two: "abc" is too wide, so "ab" is pushed and "cd"
        // is left as the rest.
        if (m.widthPx(candidate) > widthPx + kFitTolerancePx && previous > lineStart) {
            lines << text.mid(lineStart, previous - lineStart);
            lineStart = previous;
        }
        previous = next;
    }
    rest = text.mid(lineStart);
}

} // namespace engine
