#include "engine/band.h"

#include <utility>

namespace engine {

const Element *Band::element(const QString &elementName) const
{
    for (const Element &e : elements)
        if (e.name == elementName)
            return &e;
    return nullptr;
}

Element *Band::element(const QString &elementName)
{
    // The element belongs to this band, which is not const here.
    return const_cast<Element *>(std::as_const(*this).element(elementName));
}

} // namespace engine
