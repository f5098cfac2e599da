/*
 * Searches composed pages for folded text, building one PageTextIndex per page the first time find
 * reaches it and keeping it in m_pages by page index. find folds the needle once and lets each
 * page's index append its hits in page order. rectsMm maps a hit back onto its item by walking the
 * item's lines as the search joined them. It measures with a TextMeasurer made on first use.
 * forget clears the kept indexes, so the next search folds every page again.
 */
#include "engine/reportsearch.h"

#include "engine/foldedtext.h"
#include "engine/page.h"
#include "engine/pagesource.h"
#include "engine/textmeasurer.h"

#include <algorithm>

namespace engine {

ReportSearch::ReportSearch() = default;

ReportSearch::~ReportSearch() = default;

void ReportSearch::forget()
{
    m_pages.clear();
}

const PageTextIndex *ReportSearch::index(const PageSource &source, int pageIndex)
{
    // Grows the table with null slots, so pages skipped here stay unbuilt until searched.
    if (pageIndex >= int(m_pages.size()))
        m_pages.resize(size_t(pageIndex) + 1);
    std::unique_ptr<PageTextIndex> &entry = m_pages[size_t(pageIndex)];
    if (!entry) {
        const Page *page = source.page(pageIndex);
        // A page the source cannot give yet leaves its slot null, so a later search tries it
        // again.
        if (!page)
            return nullptr;
        entry = std::make_unique<PageTextIndex>(*page, pageIndex);
    }
    return entry.get();
}

std::vector<TextHit> ReportSearch::find(const PageSource &source, const QString &text, int firstPage)
{
    std::vector<TextHit> hits;
    const QString needle = FoldedText::folded(text);
    if (needle.isEmpty())
        return hits;
    const int count = source.pageCount();
    // A negative firstPage starts at page 0.
    for (int pageIndex = std::max(0, firstPage); pageIndex < count; ++pageIndex)
        if (const PageTextIndex *page = index(source, pageIndex))
            page->find(needle, hits);
    return hits;
}

QList<QRectF> ReportSearch::rectsMm(const Page &page, const TextHit &hit) const
{
    QList<QRectF> rects;
    // A hit whose item index is outside this page gives no boxes.
    if (hit.itemIndex < 0 || hit.itemIndex >= int(page.items.size()))
        return rects;
    const PlacedItem &item = page.items[size_t(hit.itemIndex)];
    if (!m_measurer)
        m_measurer = std::make_unique<TextMeasurer>();
    // Walk the lines as joined for searching (a blank between two lines).
    int lineStart = 0;
    const int hitEnd = hit.start + hit.length;
    for (int i = 0; i < item.lines.size(); ++i) {
        const QString &line = item.lines.at(i);
        const int lineEnd = lineStart + int(line.size());
        const int from = std::max(hit.start, lineStart);
        const int to = std::min(hitEnd, lineEnd);
        // A hit that covers only the joining blank of a line gives no box for it.
        if (from < to) {
            // Uses the width kept with the item when there is one, otherwise measures the line.
            const double lineWidthMm = i < item.lineWidthsMm.size() ? item.lineWidthsMm.at(i)
                                                                     : m_measurer->widthMm(line, item.font);
            double leftMm = item.boxMm.left();
            if (item.align == Align::Right)
                leftMm = item.boxMm.right() - lineWidthMm;
            else if (item.align == Align::Centre)
                leftMm = item.boxMm.left() + (item.boxMm.width() - lineWidthMm) / 2.0;
            // Both edges are widths of prefixes of this line, offset by where its alignment starts
            // it.
            double x0 = leftMm + m_measurer->widthMm(line.left(from - lineStart), item.font);
            double x1 = leftMm + m_measurer->widthMm(line.left(to - lineStart), item.font);
            if (item.clipToBox) { // what runs past a cut field's box is not on the page
                x0 = std::clamp(x0, item.boxMm.left(), item.boxMm.right());
                x1 = std::clamp(x1, item.boxMm.left(), item.boxMm.right());
            }
            // Lines are stacked from the box top, one lineHeightMm apart.
            const double top = item.boxMm.top() + i * item.lineHeightMm;
            rects.append(QRectF(x0, top, x1 - x0, item.lineHeightMm));
        }
        lineStart = lineEnd + 1;
        // Stops once the next line would start at or after the hit's end.
        if (lineStart >= hitEnd)
            break;
    }
    return rects;
}

} // namespace engine
