#include "engine/pagetextindex.h"

#include "engine/page.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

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

TextHit PageTextIndex::hitAt(qsizetype at, qsizetype length) const
{
    // The entry the hit begins in: the last one that starts at or before it.
    const auto next = std::upper_bound(m_entries.cbegin(), m_entries.cend(), at,
                                       [](qsizetype position, const Entry &entry) { return position < entry.start; });
    const Entry &entry = *(next - 1);
    const int first = int(at) - entry.start;
    const int last = first + int(length) - 1;
    const int originFirst = entry.origin.empty() ? first : entry.origin[size_t(first)];
    const int originLast = entry.origin.empty() ? last : entry.origin[size_t(last)];
    return TextHit{m_pageIndex, entry.itemIndex, originFirst, originLast - originFirst + 1};
}

void PageTextIndex::find(const QString &foldedNeedle, std::vector<TextHit> &hits) const
{
    const qsizetype length = foldedNeedle.size();
    if (length == 0 || foldedNeedle.contains(kItemSeparator)) // no text runs from one item into the next
        return;
    std::vector<std::pair<qsizetype, TextHit>> found; // by where they stand in the page's text
    for (qsizetype at = m_text.indexOf(foldedNeedle); at >= 0; at = m_text.indexOf(foldedNeedle, at + length))
        found.emplace_back(at, hitAt(at, length));

    // A number is also found inside a run of numbers printed as "first-last" (the guides
    // listed by ranges): the whole run is the hit. Only a number of the run's own digit
    // count strictly inside it, so a hit is never also a plain one.
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]{1,18}$"));
    if (digitsOnly.match(foldedNeedle).hasMatch()) {
        static const QRegularExpression run(QStringLiteral("(?<![0-9])([0-9]{1,18})-([0-9]{1,18})(?![0-9])"));
        const qulonglong wanted = foldedNeedle.toULongLong();
        for (QRegularExpressionMatchIterator it = run.globalMatch(m_text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.capturedLength(1) != length || match.capturedLength(2) != length)
                continue;
            const qulonglong firstNumber = match.captured(1).toULongLong();
            const qulonglong lastNumber = match.captured(2).toULongLong();
            if (firstNumber < wanted && wanted < lastNumber)
                found.emplace_back(match.capturedStart(0), hitAt(match.capturedStart(0), match.capturedLength(0)));
        }
        std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    }
    for (const auto &[at, hit] : found)
        hits.push_back(hit);
}

} // namespace engine
