#pragma once

#include "engine/foldedtext.h"
#include "engine/texthit.h"

#include <QString>

#include <vector>

namespace engine {

struct Page;

// The texts of one composed page, folded once for searching: every text item's lines,
// joined by a blank, folded, and laid end to end in one text (a line break between
// items, which nothing searched for contains), so that one search of a page is a scan
// of one text.
class PageTextIndex
{
public:
    PageTextIndex(const Page &page, int pageIndex);

    // Appends the hits of needle (already folded, not empty) in reading order: item by
    // item, left to right; hits do not overlap. A number is also found inside a printed
    // run of numbers "first-last" of its digit count that holds it; the run is the hit.
    void find(const QString &foldedNeedle, std::vector<TextHit> &hits) const;

    // An item's text as searched: its lines joined by a blank.
    static QString joinedText(const QStringList &lines);

private:
    TextHit hitAt(qsizetype at, qsizetype length) const; // at, length: in m_text

    struct Entry
    {
        int itemIndex = 0;
        int start = 0; // in m_text
        std::vector<int> origin; // as FoldedText::origin
    };

    int m_pageIndex = 0;
    QString m_text;
    std::vector<Entry> m_entries;
};

} // namespace engine
