/*
 * Merges cut-text records that share a heading and text into one group per pair, keeping
 * first-seen order, with each group's pages sorted and listed once. It also writes a group's pages
 * compactly for a person to read.
 */
#include "engine/cuttextgroup.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace engine {

QString CutTextGroup::pagesText() const
{
    QStringList parts;
    // For example, pages 3, 5, 6, 7, 9 and 10 give "3, 5–7, 9, 10".
    for (size_t i = 0; i < pages.size();) {
        size_t last = i;
        while (last + 1 < pages.size() && pages[last + 1] == pages[last] + 1)
            ++last;
        // A difference of 2 or more means three or more pages in a row.
        if (last - i >= 2) {
            parts << QStringLiteral("%1–%2").arg(pages[i]).arg(pages[last]);
        } else {
            for (size_t j = i; j <= last; ++j)
                parts << QString::number(pages[j]);
        }
        i = last + 1;
    }
    return parts.join(QStringLiteral(", "));
}

std::vector<CutTextGroup> CutTextGroup::grouped(const std::vector<CutText> &cuts)
{
    std::vector<CutTextGroup> groups;
    // The key leaves out the element name and the reason, so cuts from different elements with the
    // same heading and text merge.
    QHash<std::pair<QString, QString>, size_t> index; // heading and text -> position in groups
    for (const CutText &cut : cuts) {
        const auto key = std::make_pair(cut.heading, cut.text);
        auto found = index.constFind(key);
        if (found == index.constEnd()) {
            found = index.insert(key, groups.size());
            groups.push_back(CutTextGroup{cut.heading, cut.text, {}});
        }
        groups[*found].pages.push_back(cut.pageNumber);
    }
    for (CutTextGroup &group : groups) {
        // Pages are appended in cut order and one page can cut the same text more than once, so
        // they are sorted and their duplicates dropped.
        std::sort(group.pages.begin(), group.pages.end());
        group.pages.erase(std::unique(group.pages.begin(), group.pages.end()), group.pages.end());
    }
    return groups;
}

} // namespace engine
