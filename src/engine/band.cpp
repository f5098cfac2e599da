#include "engine/band.h"

namespace engine {

Element *Band::element(const QString &elementName)
{
    for (Element &e : elements)
        if (e.name == elementName)
            return &e;
    return nullptr;
}

const Element *Band::element(const QString &elementName) const
{
    return const_cast<Band *>(this)->element(elementName);
}

} // namespace engine
