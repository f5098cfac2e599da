/*
 * Lays out one band for one row. For each element that shows, it builds a PlacedItem in
 * millimetres: text lines with their widths, rectangles, line strokes or fitted images. Texts that
 * lose part of themselves are recorded as CutText, and the band's printed height is worked out.
 * Text comes from textOf, which reads the row, the totals, the page number or the run time from
 * the Context. A dynamic band's height is the lowest bottom edge seen, and lines that span the
 * band are stretched to that height at the end.
 */
#include "engine/bandmeasurer.h"

#include "engine/reportdata.h"
#include "engine/rowsource.h"
#include "engine/textmeasurer.h"
#include "engine/units.h"
#include "engine/valueformatter.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

namespace {

QRectF lineStroke(const Element &element)
{
    // The stroke is a rectangle as thick as the line's weight, laid inside the element's box along
    // the chosen edge. For example, a bottom line of 1 pt (about 0.35 mm) in a box from 10 to 15
    // mm covers 14.65 to 15 mm.
    const double weightMm = units::pointsToMm(element.weightPt);
    const double left = element.leftMm;
    const double top = element.topMm;
    const double right = left + element.widthMm;
    const double bottom = top + element.heightMm;
    switch (element.edge) {
    case LineEdge::Top:
        return QRectF(left, top, element.widthMm, weightMm);
    case LineEdge::Bottom:
        return QRectF(left, bottom - weightMm, element.widthMm, weightMm);
    case LineEdge::Left:
        return QRectF(left, top, weightMm, element.heightMm);
    case LineEdge::Right:
        // Right falls through to the return below, which draws the stroke along the right edge.
        break;
    }
    return QRectF(right - weightMm, top, weightMm, element.heightMm);
}

QRectF fitImage(const QImage &image, const QRectF &box)
{
    // The smaller ratio keeps the whole image inside the box in its own proportions, and the
    // result is centred. For example, a 200x100 px image in a 50x50 mm box scales by 0.25, giving
    // 50x25 mm placed from top 12.5 mm.
    const double scale = std::min(box.width() / image.width(), box.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    return QRectF(box.left() + (box.width() - size.width()) / 2.0,
                  box.top() + (box.height() - size.height()) / 2.0, size.width(), size.height());
}

// Whether a placed text loses part of itself, and how: wider than the box of a field
// that cuts at its edges, wrapped below a band that does not grow, or past the paper.
std::optional<CutText::Reason> cutReason(const PlacedItem &item, const Element &element, const Band &band,
                                         const BandMeasurer::Context &context)
{
    // A field already marked to clip at its edges is reported as wider than its box before the
    // other checks run.
    if (item.clipToBox)
        return CutText::Reason::WiderThanBox;
    if (!band.dynamic && item.lines.size() > 1 && item.lineHeightMm > 0) {
        // Counts the lines that fit between the element's top and the band's design bottom, always
        // at least one. For example, 10 mm of room and 4 mm lines give 2, so a non-blank third
        // line is cut.
        const double roomMm = band.heightMm - element.topMm;
        const int fitting = std::max(1, int(std::floor(roomMm / item.lineHeightMm + units::kEpsilonMm)));
        for (int i = fitting; i < item.lines.size(); ++i)
            if (!item.lines.at(i).trimmed().isEmpty())
                return CutText::Reason::BelowFixedBand;
    }
    // Each non-blank line is placed by its alignment, as it will print. Any line that starts left
    // of the paper or ends right of it, beyond the tolerance, is off the paper.
    for (int i = 0; i < item.lines.size(); ++i) {
        if (item.lines.at(i).trimmed().isEmpty())
            continue;
        const double widthMm = item.lineWidthsMm.at(i);
        double leftMm = item.boxMm.left();
        if (item.align == Align::Right)
            leftMm = item.boxMm.right() - widthMm;
        else if (item.align == Align::Centre)
            leftMm = item.boxMm.left() + (item.boxMm.width() - widthMm) / 2.0;
        if (leftMm < context.paperLeftMm - units::kEpsilonMm
            || leftMm + widthMm > context.paperRightMm + units::kEpsilonMm)
            return CutText::Reason::OffPaper;
    }
    return std::nullopt;
}

// A text that prints a number: digits, a sign, one decimal point or comma.
bool isNumber(const QString &text)
{
    // "123" and "-1,5" match; "1.234,5" and "1e3" do not, so they are never shown as hashes.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d+([.,]\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

double totalOf(const BandMeasurer::Totals *totals, const QString &field)
{
    // Without totals, or for a field that was never summed, the sum prints as 0. Keys are looked
    // up upper-cased.
    if (!totals)
        return 0;
    const auto found = totals->find(field.toUpper());
    return found == totals->end() ? 0 : found->second;
}

} // namespace

BandMeasurer::BandMeasurer(const TextMeasurer &measurer)
    : m_measurer(measurer)
{
}

QString BandMeasurer::textOf(const Element &element, const Context &context) const
{
    switch (element.kind) {
    case ElementKind::Label:
        return element.text;
    case ElementKind::DataField:
    case ElementKind::DataMemo:
        // With no row data, a field prints nothing.
        if (!context.data)
            return {};
        return ValueFormatter::text(context.data->value(context.row, element.field), element.format,
                                    element.dateFormat);
    case ElementKind::SystemVariable:
        // Every system variable other than the page number prints the run's date and time.
        return element.system == SystemValue::PageNumber ? QString::number(context.pageNumber)
                                                         : ValueFormatter::dateTime(context.runTime);
    case ElementKind::Sum:
        // A group sum reads the group's running totals, and any other scope reads the whole
        // report's totals.
        return ValueFormatter::number(totalOf(
            element.sumScope == SumScope::Group ? context.groupTotals : context.reportTotals, element.field));
    default:
        return {};
    }
}

void BandMeasurer::placeText(const Element &element, const Band &band, const Context &context, MeasuredBand &out,
                             double &bottomMm) const
{
    QString text = textOf(element, context);
    PlacedItem item;
    item.kind = PlacedItem::Kind::Text;
    item.name = element.name;
    item.font = element.font;
    item.align = element.align;
    item.lineHeightMm = m_measurer.lineHeightMm(element.font);
    item.ascentMm = m_measurer.ascentMm(element.font);
    item.boxMm = QRectF(element.leftMm, element.topMm, element.widthMm, element.heightMm);

    // A memo always wraps, by words unless the element sets another mode. The box grows to hold
    // every line but never shrinks below its design height.
    if (element.kind == ElementKind::DataMemo || element.wrap != WrapMode::None) {
        const WrapMode mode = element.wrap == WrapMode::None ? WrapMode::Words : element.wrap;
        // A caption's box is the caption's own extent: its words are never cut.
        item.lines = m_measurer.breakLines(text, element.font, element.widthMm, mode,
                                           element.kind == ElementKind::Label);
        item.boxMm.setHeight(std::max(element.heightMm, item.lines.size() * item.lineHeightMm));
    } else {
        // Unwrapped text prints on one line: newlines become spaces and carriage returns are
        // dropped.
        text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        item.lines = QStringList{text};
        // A box sized to its text keeps its right edge and extends leftward by the text's width,
        // so such a field never clips.
        if (element.sizedToTextFromRight) {
            const double widthMm = m_measurer.widthMm(text, element.font);
            item.boxMm = QRectF(element.leftMm + element.widthMm - widthMm, element.topMm, widthMm,
                                element.heightMm);
        }
    }
    // The bottom counts even for blank text, so an empty memo still takes its design height in a
    // dynamic band.
    bottomMm = std::max(bottomMm, item.boxMm.bottom());
    const bool printsSomething = std::any_of(item.lines.cbegin(), item.lines.cend(),
                                             [](const QString &line) { return !line.trimmed().isEmpty(); });
    // Blank text places no item and is never reported as cut.
    if (!printsSomething)
        return;
    item.lineWidthsMm.reserve(item.lines.size());
    for (const QString &line : std::as_const(item.lines)) {
        item.lineWidthsMm.append(m_measurer.widthMm(line, element.font));
        // Only data fields clip. A label or system variable wider than its box is checked against
        // the paper instead.
        if (element.kind == ElementKind::DataField && !element.sizedToTextFromRight
            && item.lineWidthsMm.last() > item.boxMm.width())
            item.clipToBox = true;
    }
    const std::optional<CutText::Reason> reason = cutReason(item, element, band, context);
    if (reason) {
        // The cut records the full text from textOf, not the one-line form with its newlines
        // replaced.
        out.cuts.push_back(CutText{element.name, 0, textOf(element, context), *reason, element.headingOrName()});
        // Only a number is replaced by hashes; any other text stays clipped.
        if (*reason == CutText::Reason::WiderThanBox && isNumber(text))
            showAsHashes(item, element.font);
    }
    out.append(std::move(item));
}

void BandMeasurer::showAsHashes(PlacedItem &item, const ReportFont &font) const
{
    // A number cut at its box's edge reads as another number (999999 as 99999): the box
    // shows a row of "#" as wide as it holds instead, as spreadsheets do, and the cut is
    // still recorded with the whole number. Too narrow for one "#", it stays cut.
    const double hashMm = m_measurer.widthMm(QStringLiteral("#"), font);
    // For example, a 20 mm box and a 2.5 mm hash give 8 hashes. The tolerance keeps 7.9999 from
    // rounding down to 7.
    const int count = hashMm > 0 ? int(std::floor(item.boxMm.width() / hashMm + units::kEpsilonMm)) : 0;
    if (count < 1)
        return;
    const QString hashes(count, QLatin1Char('#'));
    item.lines = QStringList{hashes};
    item.lineWidthsMm = QList<double>{m_measurer.widthMm(hashes, font)};
    item.clipToBox = false;
}

bool BandMeasurer::shows(const Element &element, const Context &context)
{
    // With run data, the run decides what shows. Without it, an element shows only when it is
    // visible and has no condition.
    if (context.run)
        return context.run->shows(element);
    return element.visible && element.shownWhen.isEmpty();
}

MeasuredBand BandMeasurer::measure(const Band &band, const Context &context) const
{
    MeasuredBand out;
    double bottomMm = 0;
    for (const Element &element : band.elements) {
        if (!shows(element, context))
            continue;
        switch (element.kind) {
        case ElementKind::Label:
        case ElementKind::DataField:
        case ElementKind::DataMemo:
        case ElementKind::SystemVariable:
        case ElementKind::Sum:
            placeText(element, band, context, out, bottomMm);
            break;
        case ElementKind::Rectangle: {
            PlacedItem item;
            item.kind = PlacedItem::Kind::Rectangle;
            item.name = element.name;
            item.boxMm = QRectF(element.leftMm, element.topMm, element.widthMm, element.heightMm);
            item.fill = element.fill;
            item.outline = element.outline;
            bottomMm = std::max(bottomMm, item.boxMm.bottom());
            out.append(std::move(item));
            break;
        }
        case ElementKind::Line: {
            PlacedItem item;
            item.kind = PlacedItem::Kind::Line;
            item.name = element.name;
            item.boxMm = lineStroke(element);
            // A line that spans the band takes its length from the band's height, so it adds
            // nothing to that height.
            if (!element.spansBandHeight)
                bottomMm = std::max(bottomMm, element.bottomMm());
            out.append(std::move(item), element.spansBandHeight);
            break;
        }
        case ElementKind::Image: {
            // An image's box counts toward the height even when there is no picture to draw.
            bottomMm = std::max(bottomMm, element.bottomMm());
            const QImage image = context.run ? context.run->pictures.value(element.picture) : QImage();
            // With no picture, or a box of no area, nothing is placed, so fitImage never divides
            // by a zero image size.
            if (image.isNull() || element.widthMm <= 0 || element.heightMm <= 0)
                break;
            PlacedItem item;
            item.kind = PlacedItem::Kind::Image;
            item.name = element.name;
            item.image = image;
            item.boxMm = fitImage(image, QRectF(element.leftMm, element.topMm, element.widthMm, element.heightMm));
            out.append(std::move(item));
            break;
        }
        case ElementKind::SubReport:
            // Sub-reports place nothing and add no height here.
            break;
        }
    }
    // A static band prints at its design height even when its items reach below it.
    out.heightMm = band.dynamic ? bottomMm : band.heightMm;
    for (size_t i = 0; i < out.items.size(); ++i) {
        if (!out.spansHeight[i])
            continue;
        QRectF &box = out.items[i].boxMm;
        // Stretches each spanning line to the band's final height. Taking the max with the top
        // keeps the box from turning upside down when the band ends above the line's top.
        box.setBottom(std::max(box.top(), out.heightMm));
    }
    return out;
}

} // namespace engine
