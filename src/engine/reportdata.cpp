/*
 * Holds the run's rows, child tables and active conditions, and answers lookups on them.
 */
#include "engine/reportdata.h"

#include "engine/element.h"

namespace engine {

const MemoryTable *ReportData::childRows(int index) const
{
    // An out-of-range index, negative included, yields null rather than a table.
    if (index < 0 || index >= int(children.size()))
        return nullptr;
    return &children[size_t(index)];
}

bool ReportData::shows(const Element &element) const
{
    // An empty shownWhen means the element has no condition.
    return element.visible && (element.shownWhen.isEmpty() || conditions.contains(element.shownWhen));
}

void ReportData::setCondition(const QString &name, bool holds)
{
    if (holds)
        conditions.insert(name);
    else
        conditions.remove(name);
}

} // namespace engine
