#pragma once

#include "engine/cuttext.h"

#include <QString>

#include <vector>

namespace engine {

// One text cut on the page as a person is told of it: the heading of its field, the
// whole text, and every page where that field printed that text cut, in order. A
// company name cut in the page header of a 40-page report is one of these, not 40.
struct CutTextGroup
{
    QString heading;
    QString text;
    std::vector<int> pages; // 1-based, ascending, each once

    // The pages as a person writes them: "3", "3, 5–7", runs of three or more pages
    // joined by an en dash, two pages in a row listed apart ("3, 4").
    QString pagesText() const;

    // The cuts grouped by heading and text, in the order each group first appears.
    static std::vector<CutTextGroup> grouped(const std::vector<CutText> &cuts);
};

} // namespace engine
