#pragma once

#include "engine/cuttext.h"

#include <QStringList>

#include <vector>

namespace testsupport {

// Cut texts written "heading|page|text", in the order a report met them, all of the
// element named.
inline std::vector<engine::CutText> cutTextsOf(const QStringList &rows, const QString &element)
{
    std::vector<engine::CutText> list;
    for (const QString &row : rows) {
        const QStringList parts = row.split(QLatin1Char('|'));
        engine::CutText text;
        text.element = element;
        text.heading = parts.at(0);
        text.pageNumber = parts.at(1).toInt();
        text.text = parts.at(2);
        list.push_back(text);
    }
    return list;
}

} // namespace testsupport
