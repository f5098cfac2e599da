/*
 * Finds the band's first element whose name matches exactly, or null if none does.
 */
#include "engine/band.h"

namespace engine {

const Element *Band::element(const QString &elementName) const
{
    for (const Element &e : elements)
        if (e.name == elementName)
            return &e;
    return nullptr;
}

} // namespace engine
