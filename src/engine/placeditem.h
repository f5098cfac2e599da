#pragma once

#include "engine/element.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>

namespace engine {

// One item of a composed page, in millimetres from the paper's top-left corner.
// Text items carry their lines already broken and measured: line i has its top at
// boxMm.top() + i * lineHeightMm, its baseline ascentMm lower, and is aligned inside
// boxMm's width by its measured width. A line is a filled stroke whose box is the
// stroke itself.
struct PlacedItem
{
    enum class Kind { Text, Rectangle, Line, Image };

    Kind kind = Kind::Text;
    QString name; // the element it comes from
    QRectF boxMm;

    QStringList lines;
    QList<double> lineWidthsMm; // one per line, as the layout measured it
    ReportFont font;
    Align align = Align::Left;
    double lineHeightMm = 0;
    double ascentMm = 0;
    bool clipToBox = false; // a data field whose text runs past its box is cut at the box's edges

    QColor fill;          // rectangles: none when invalid
    bool outline = false; // rectangles: thin black outline inside the box
    QImage image;         // images: drawn into boxMm, which already keeps the aspect ratio
};

} // namespace engine
