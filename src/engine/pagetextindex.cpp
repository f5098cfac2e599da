#include "engine/pagetextindex.h"

#include "engine/page.h"

#include <algorithm>

namespace engine {

namespace {

constexpr QChar kItemSeparator = QLatin1Char('\n');

} // namespace

QString PageTextIndex::joinedText(const QStringList &lines)
{
    return lines.join(QLatin1Char(' '));
}

PageTextIndex::PageTextIndex(const Page &page, int pageIndex)
    : m_pageIndex(pageIndex)
{
    for (size_t i = 0; i < page.items.size(); ++i) {
        const PlacedItem &item = page.items[i];
        if (item.kind != PlacedItem::Kind::Text || item.lines.isEmpty())
            continue;
        FoldedText folded = FoldedText::fold(joinedText(item.lines));
        if (folded.text.isEmpty())
            continue;
        m_entries.push_back(Entry{int(i), int(m_text.size()), std::move(folded.origin)});
        m_text.append(folded.text);
        m_text.append(kItemSeparator);
    }
    m_text.squeeze();
}

void PageTextIndex::find(const QString &foldedNeedle, std::vector<TextHit> &hits) const
{
    const qsizetype length = foldedNeedle.size();
    if (length == 0 || foldedNeedle.contains(kItemSeparator)) // no text runs from one item into the next
        return;
    for (qsizetype at = m_text.indexOf(foldedNeedle); at >= 0; at = m_text.indexOf(foldedNeedle, at + length)) {
        // The entry the hit begins in: the last one that starts at or before it.
        const auto next = std::upper_bound(m_entries.cbegin(), m_entries.cend(), at,
                                           [](qsizetype position, const Entry &entry) { return position < entry.start; });
        const Entry &entry = *(next - 1);
        const int first = int(at) - entry.start;
        const int last = first + int(length) - 1;
        const int originFirst = entry.origin.empty() ? first : entry.origin[size_t(first)];
        const int originLast = entry.origin.empty() ? last : entry.origin[size_t(last)];
        hits.push_back(TextHit{m_pageIndex, entry.itemIndex, originFirst, originLast - originFirst + 1});
    }
}

} // namespace engine
