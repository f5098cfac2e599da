#include "engine/reportdefinition.h"

#include <utility>

namespace engine {

std::vector<const Band *> ReportDefinition::bands() const
{
    return {&pageHeader, &title, &groupHeader, &detail, &groupFooter, &summary, &pageFooter};
}

const Element *ReportDefinition::findElement(const QString &elementName) const
{
    for (const Band *band : bands())
        if (const Element *found = band->element(elementName))
            return found;
    for (const auto &child : children)
        if (const Element *found = std::as_const(*child).findElement(elementName))
            return found;
    return nullptr;
}

Element *ReportDefinition::findElement(const QString &elementName)
{
    // The element belongs to this definition or its children, which are not const here.
    return const_cast<Element *>(std::as_const(*this).findElement(elementName));
}

} // namespace engine
