#include "engine/reportdefinition.h"

namespace engine {

std::vector<Band *> ReportDefinition::bands()
{
    return {&pageHeader, &title, &groupHeader, &detail, &groupFooter, &summary, &pageFooter};
}

Element *ReportDefinition::findElement(const QString &elementName)
{
    for (Band *band : bands())
        if (Element *found = band->element(elementName))
            return found;
    for (const auto &child : children)
        if (Element *found = child->findElement(elementName))
            return found;
    return nullptr;
}

const Element *ReportDefinition::findElement(const QString &elementName) const
{
    return const_cast<ReportDefinition *>(this)->findElement(elementName);
}

} // namespace engine
