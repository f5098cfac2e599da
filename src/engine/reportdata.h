#pragma once

#include "engine/memorytable.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

#include <utility>
#include <vector>

namespace engine {

struct Element;

// Everything one run of a report prints, fetched before composition starts: the rows
// of the report, the rows of each child report (by its index in the definition's
// children), the conditions that hold for this run and the pictures it supplies, both
// by the names the definition declares. Composition reads nothing else, so it never
// reaches back into whatever the data came from.
struct ReportData
{
    ReportData() = default;
    explicit ReportData(MemoryTable reportRows)
        : rows(std::move(reportRows))
    {
    }

    MemoryTable rows;
    std::vector<MemoryTable> children; // a child without a table prints no rows
    QSet<QString> conditions;          // the declared conditions that hold
    QHash<QString, QImage> pictures;   // declared picture name -> picture

    // The rows of child report index; null when the run supplies none.
    const MemoryTable *childRows(int index) const;

    // Whether the element prints in this run: it is visible and, when it is shown only
    // under a condition, that condition holds.
    bool shows(const Element &element) const;

    // Sets or clears a condition.
    void setCondition(const QString &name, bool holds);
};

} // namespace engine
