/*
 * Checks a report definition against its own declarations and against the data of a run, and finds
 * elements by name across nested reports. checkDeclarations starts a recursive walk that passes
 * the main report down as root: every child's conditions and pictures are looked up in the root's
 * lists, while a subreport's index is checked against the children of the report holding it.
 * checkRunData, by contrast, compares a run's names and its count of child tables with this report
 * alone.
 */
#include "engine/reportdefinition.h"

#include "engine/engineerror.h"
#include "engine/messages.h"
#include "engine/reportdata.h"

#include <utility>

namespace engine {

std::vector<const Band *> ReportDefinition::bands() const
{
    // Pointers into this object's own bands, valid only while the definition lives; the title
    // comes second, after the page header.
    return {&pageHeader, &title, &groupHeader, &detail, &groupFooter, &summary, &pageFooter};
}

// Searches this report's bands in bands() order, then each child depth-first in order; the first
// match wins, so a name used twice finds the earlier one.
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

void ReportDefinition::checkDeclarations() const
{
    checkElements(*this);
}

void ReportDefinition::checkElements(const ReportDefinition &root) const
{
    for (const Band *band : bands()) {
        for (const Element &element : band->elements) {
            // An empty shownWhen is not checked against the declarations.
            if (!element.shownWhen.isEmpty() && !root.conditions.contains(element.shownWhen))
                throw EngineError(Messages::tr("%1 of %2 is shown under %3, a condition %4 does not declare")
                                      .arg(element.name, name, element.shownWhen, root.name));
            // An image with an empty picture name is not checked either.
            if (element.kind == ElementKind::Image && !element.picture.isEmpty()
                && !root.pictures.contains(element.picture))
                throw EngineError(Messages::tr("%1 of %2 shows the picture %3, which %4 does not declare")
                                      .arg(element.name, name, element.picture, root.name));
            // The index is into this report's children, not the root's: with two children, 0 and 1
            // pass while -1 and 2 throw.
            if (element.kind == ElementKind::SubReport
                && (element.childIndex < 0 || element.childIndex >= int(children.size())))
                throw EngineError(Messages::tr("The subreport %1 of %2 names no child report")
                                      .arg(element.name, name));
        }
    }
    // The root stays the same at every depth, so a grandchild is checked against the main report's
    // lists.
    for (const auto &child : children)
        child->checkElements(root);
}

void ReportDefinition::checkRunData(const ReportData &data) const
{
    for (const QString &condition : data.conditions)
        if (!conditions.contains(condition))
            throw EngineError(Messages::tr("The run of %1 sets the condition %2, which it does not declare")
                                  .arg(name, condition));
    for (auto it = data.pictures.cbegin(); it != data.pictures.cend(); ++it)
        if (!pictures.contains(it.key()))
            throw EngineError(Messages::tr("The run of %1 supplies the picture %2, which it does not declare")
                                  .arg(name, it.key()));
    // Fewer child tables than children is accepted; only more is rejected, e.g. 3 tables for 2
    // children throws.
    if (data.children.size() > children.size())
        throw EngineError(Messages::tr("The run of %1 brings rows for %2 child reports; it has %3")
                              .arg(name)
                              .arg(data.children.size())
                              .arg(children.size()));
}

} // namespace engine
