/*
 * Finds items by the name of the element they came from, scanning in painting order. The returned
 * pointers point into items, so they stay valid only while that vector is unchanged.
 */
#include "engine/page.h"

namespace engine {

std::vector<const PlacedItem *> Page::itemsNamed(const QString &name) const
{
    std::vector<const PlacedItem *> found;
    for (const PlacedItem &item : items)
        if (item.name == name)
            found.push_back(&item);
    return found;
}

const PlacedItem *Page::firstNamed(const QString &name) const
{
    for (const PlacedItem &item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

} // namespace engine
