/*
 * Turns composed pages into a flat list of drawing commands per page, then replays them into a
 * PDF. The constructor converts each placed item to reference pixels once through addItem. It
 * tracks the last font so that a text line carries a font only where the font changes. write sets
 * the same resolution and paper size, then draws fills, pictures and text lines in stored order,
 * starting a new PDF page between the stored pages.
 */
#include "floorpdf.h"

#include "engine/devicescale.h"
#include "engine/fontlibrary.h"
#include "engine/pagepainter.h"
#include "engine/paperlayout.h"
#include "engine/units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

namespace bench {

namespace {

const engine::DeviceScale &reference()
{
    // As a function-local static, this scale is built once on first use and shared by every item.
    static const engine::DeviceScale scale(engine::units::kReferenceDpi, engine::units::kReferenceDpi);
    return scale;
}

} // namespace

FloorPdf::FloorPdf(const engine::PageList &pages)
{
    // The page size comes from the first page only. With no pages it stays a default QSizeF.
    if (!pages.empty())
        m_pageSizeMm = pages.front().sizeMm;
    for (const engine::Page &page : pages) {
        std::vector<Command> commands;
        // Reset on each page so the page's first text line sets its font again, keeping every
        // page's commands self-contained.
        m_lastFont.reset();
        for (const engine::PlacedItem &item : page.items)
            addItem(item, commands);
        m_pages.push_back(std::move(commands));
    }
}

void FloorPdf::addItem(const engine::PlacedItem &item, std::vector<Command> &commands)
{
    const engine::DeviceScale &scale = reference();
    const QRectF box = scale.rect(item.boxMm);
    switch (item.kind) {
    case engine::PlacedItem::Kind::Line:
        // Rules are written as filled black boxes, not stroked lines.
        commands.push_back(Fill{box, Qt::black});
        return;
    case engine::PlacedItem::Kind::Image:
        commands.push_back(Picture{box, item.image});
        return;
    case engine::PlacedItem::Kind::Rectangle: {
        if (item.fill.isValid())
            commands.push_back(Fill{box, item.fill});
        if (!item.outline)
            return;
        const double penX = scale.x(engine::PagePainter::outlineWidthMm());
        const double penY = scale.y(engine::PagePainter::outlineWidthMm());
        // When the outline's opposite edges would meet or overlap, the whole box is filled black
        // instead. Example: a 2 px pen and a box 3 px wide give 3 <= 4, so one fill.
        if (box.width() <= 2 * penX || box.height() <= 2 * penY) {
            commands.push_back(Fill{box, Qt::black});
            return;
        }
        // The four strips sit inside the box: top, bottom, left, right. The corners are painted
        // twice in the same black.
        commands.push_back(Fill{QRectF(box.left(), box.top(), box.width(), penY), Qt::black});
        commands.push_back(Fill{QRectF(box.left(), box.bottom() - penY, box.width(), penY), Qt::black});
        commands.push_back(Fill{QRectF(box.left(), box.top(), penX, box.height()), Qt::black});
        commands.push_back(Fill{QRectF(box.right() - penX, box.top(), penX, box.height()), Qt::black});
        return;
    }
    case engine::PlacedItem::Kind::Text:
        break;
    }
    const QFont font = engine::FontLibrary::referenceFont(item.font);
    const QFontMetricsF metrics(font);
    std::optional<QFont> fontChange;
    // Fonts are compared as report fonts, not QFonts. The change is attached to this item's first
    // non-empty line only.
    if (m_lastFont != item.font) {
        fontChange = font;
        m_lastFont = item.font;
    }
    for (int i = 0; i < item.lines.size(); ++i) {
        const QString &line = item.lines.at(i);
        // Skipped lines still keep their slot, because the top below uses i, so later lines keep
        // their spacing.
        if (line.isEmpty())
            continue;
        const double width = metrics.horizontalAdvance(line);
        double x = box.left();
        if (item.align == engine::Align::Right)
            x = box.right() - width;
        else if (item.align == engine::Align::Centre)
            x = box.left() + (box.width() - width) / 2.0;
        QRectF clip;
        if (item.clipToBox && width > box.width())
            clip = QRectF(box.left(), box.top() - box.height(), box.width(), 3 * box.height());
        const double top = box.top() + scale.y(i * item.lineHeightMm);
        // The baseline is the line's top plus the ascent, since drawText with a point places text
        // on its baseline.
        commands.push_back(TextLine{fontChange, QPointF(x, top + metrics.ascent()), line, clip});
        // Cleared so the following lines of this item do not repeat the font change.
        fontChange.reset();
    }
}

bool FloorPdf::write(const QString &path) const
{
    QPdfWriter writer(path);
    // Matching the reference dpi lets the stored pixel coordinates map to the page unchanged.
    writer.setResolution(engine::units::kReferenceDpi);
    if (!writer.setPageLayout(engine::paperLayout(m_pageSizeMm)))
        return false;
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setPen(Qt::black);
    for (size_t index = 0; index < m_pages.size(); ++index) {
        // newPage is called only between pages, since begin() already opened the first one.
        if (index > 0 && !writer.newPage())
            return false;
        for (const Command &command : m_pages[index]) {
            if (const auto *fill = std::get_if<Fill>(&command)) {
                painter.fillRect(fill->box, fill->colour);
            } else if (const auto *picture = std::get_if<Picture>(&command)) {
                painter.drawImage(picture->box, picture->image);
            } else if (const auto *text = std::get_if<TextLine>(&command)) {
                if (text->font)
                    painter.setFont(*text->font);
                // An empty clip rectangle means no clip. save/restore keeps a clip from reaching
                // later commands.
                if (text->clip.isEmpty()) {
                    painter.drawText(text->baseline, text->text);
                } else {
                    painter.save();
                    painter.setClipRect(text->clip);
                    painter.drawText(text->baseline, text->text);
                    painter.restore();
                }
            }
        }
    }
    // The result of end() tells whether the file was finished.
    return painter.end();
}

} // namespace bench
