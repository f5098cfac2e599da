#pragma once

#include "engine/placeditem.h"

#include <QSizeF>

#include <vector>

namespace engine {

// A composed page: its paper size and its items in painting order.
struct Page
{
    QSizeF sizeMm;
    std::vector<PlacedItem> items;

    // The items made from the element of that name, in painting order.
    std::vector<const PlacedItem *> itemsNamed(const QString &name) const;
    const PlacedItem *firstNamed(const QString &name) const;
};

using PageList = std::vector<Page>;

} // namespace engine
