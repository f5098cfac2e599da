#pragma once

#include "engine/page.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace bench {

// The floor of writing composed pages to PDF: the primitives the pages hold (text
// lines, black rules and box outlines, filled boxes, pictures) drawn with QPdfWriter
// at the places the layout gave them. Everything is worked out beforehand, when the
// floor is built (fonts, where each aligned line starts, which lines run past their
// box and need a clip, where the font changes), so write() does nothing but draw.
class FloorPdf
{
public:
    explicit FloorPdf(const engine::PageList &pages);

    // Returns false when the writer refuses to paint or to start a page.
    bool write(const QString &path) const;

private:
    struct Fill
    {
        QRectF box; // reference pixels
        QColor colour;
    };
    struct Picture
    {
        QRectF box; // reference pixels
        QImage image;
    };
    struct TextLine
    {
        std::optional<QFont> font; // set when it differs from the previous line's
        QPointF baseline; // reference pixels
        QString text;
        QRectF clip; // empty: the line stays inside its box
    };
    using Command = std::variant<Fill, Picture, TextLine>;

    void addItem(const engine::PlacedItem &item, std::vector<Command> &commands);

    std::optional<engine::ReportFont> m_lastFont; // while the floor is built
    QSizeF m_pageSizeMm;
    std::vector<std::vector<Command>> m_pages;
};

} // namespace bench
