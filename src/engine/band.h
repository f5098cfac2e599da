#pragma once

#include "engine/element.h"

#include <vector>

namespace engine {

// A band: a strip of the page with its elements. A static band prints at its design
// height; a dynamic band is as tall as the lowest bottom edge among the elements it
// prints (memos grow with their text; lines that span the band height do not count).
struct Band
{
    QString name;
    double heightMm = 0; // design height
    bool dynamic = false;
    std::vector<Element> elements;

    bool isEmpty() const { return elements.empty() && heightMm <= 0; }
    const Element *element(const QString &elementName) const;
};

} // namespace engine
