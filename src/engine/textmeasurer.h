#pragma once

#include "engine/element.h"
#include "engine/reportfont.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace engine {

// Measures text in millimetres at the reference resolution (units::kReferenceDpi), so
// that the screen, the printer and PDF files all break lines at the same places: the
// layout keeps the lines it gets here and every device paints them as they are.
// Widths are kept per font and text, so a text that comes again (a destination, a
// city, a count) is looked up once per measurer; the shaping behind a width is the one
// the painter draws the text from (ShapedLine), so a text is shaped once per thread.
class TextMeasurer
{
public:
    TextMeasurer();
    ~TextMeasurer();

    double widthMm(const QString &text, const ReportFont &font) const;
    double lineHeightMm(const ReportFont &font) const; // ascent plus descent
    double ascentMm(const ReportFont &font) const;

    // Breaks text into lines no wider than widthMm. Line breaks in the text start new
    // lines (an empty line stays an empty line). Words: breaks between words, and a
    // word wider than the box between its characters unless keepLongWords is set (then
    // it stays whole on its own line). AnyCharacter: fills each line with as many
    // characters as fit. None: one line per line of the text.
    QStringList breakLines(const QString &text, const ReportFont &font, double widthMm, WrapMode mode,
                           bool keepLongWords = false) const;

private:
    // One font as measured: its metrics and the widths of the texts measured so far.
    struct MeasuredFont
    {
        ReportFont font;
        QFont reference; // the font at the reference resolution
        std::unique_ptr<QFontMetricsF> metrics;
        double heightPx = 0; // ascent plus descent, read once: the font engine is
        double ascentPx = 0; // looked up again at every call of the metrics
        QHash<QString, double> widthsPx;

        double widthPx(const QString &text);
    };

    MeasuredFont &measured(const ReportFont &font) const;
    void breakParagraph(const QString &paragraph, MeasuredFont &font, double widthPx, WrapMode mode,
                        bool keepLongWords, QStringList &lines) const;
    void breakAtCharacters(const QString &text, MeasuredFont &font, double widthPx, QStringList &lines,
                           QString &rest) const;

    mutable std::vector<std::unique_ptr<MeasuredFont>> m_fonts;
};

} // namespace engine
