#pragma once

#include "engine/pagetextindex.h"
#include "engine/texthit.h"

#include <QList>
#include <QRectF>

#include <memory>
#include <vector>

namespace engine {

class PageSource;
struct Page;
class TextMeasurer;

// Finds a text in the placed texts of a report's composed pages, ignoring case and
// accents, as plain text (no pattern characters). Each page is folded once, the first
// time it is searched, and kept, so a search while pages still arrive only folds the
// new ones. forget() drops what is kept, for a new composition.
class ReportSearch
{
public:
    ReportSearch();
    ~ReportSearch();

    // The hits of text on pages [firstPage, source.pageCount()), in page order. A text
    // that folds to nothing finds nothing.
    std::vector<TextHit> find(const PageSource &source, const QString &text, int firstPage = 0);
    void forget();
    int indexedPages() const { return int(m_pages.size()); }

    // Where a hit stands on its page (mm from the paper's top-left corner): one box
    // per line it covers, as the page paints that line.
    QList<QRectF> rectsMm(const Page &page, const TextHit &hit) const;

private:
    const PageTextIndex *index(const PageSource &source, int pageIndex);

    std::vector<std::unique_ptr<PageTextIndex>> m_pages; // by page index; null: not yet folded
    mutable std::unique_ptr<TextMeasurer> m_measurer; // made when a hit is first drawn
};

} // namespace engine
