/*
 * Builds every page in the constructor but exposes only the first m_released pages. start resets
 * and releases the first batch, and release adds more. Each release emits pagesAdded with the new
 * total, and finished once every page is out. cancel only marks the report finished.
 */
#include "textpages.h"

#include "engine/pagepainter.h"
#include "engine/textmeasurer.h"

TextPages::TextPages(const QList<QStringList> &textsPerPage, int releasedAtStart, QObject *parent)
    : engine::PageSource(parent)
    , m_releasedAtStart(releasedAtStart)
{
    const engine::TextMeasurer measurer;
    const engine::ReportFont font{QStringLiteral("Arial"), 10, false, false};
    for (const QStringList &texts : textsPerPage) {
        engine::Page page{QSizeF(210, 297), {}};
        double topMm = TextTopMm;
        for (const QString &text : texts) {
            engine::PlacedItem item;
            item.name = QStringLiteral("texto%1").arg(page.items.size() + 1);
            item.lines = QStringList{text};
            item.lineWidthsMm = {measurer.widthMm(text, font)};
            item.font = font;
            item.lineHeightMm = measurer.lineHeightMm(font);
            item.ascentMm = measurer.ascentMm(font);
            // Each box is 170 mm wide and one line high. Tops step 10 mm from TextTopMm, so the
            // third text sits at 40 mm.
            item.boxMm = QRectF(TextLeftMm, topMm, 170, item.lineHeightMm);
            page.items.push_back(item);
            topMm += 10;
        }
        m_pages.push_back(std::move(page));
    }
}

QSizeF TextPages::pageSizeMm(int) const
{
    return QSizeF(210, 297);
}

void TextPages::paintPage(int index, QPainter &painter) const
{
    // Built pages that are not released yet are neither painted nor returned by page().
    if (index >= 0 && index < m_released)
        engine::PagePainter::paint(m_pages[size_t(index)], painter);
}

const engine::Page *TextPages::page(int index) const
{
    return index >= 0 && index < m_released ? &m_pages[size_t(index)] : nullptr;
}

void TextPages::start()
{
    m_released = 0;
    m_finished = false;
    release(m_releasedAtStart);
}

void TextPages::cancel()
{
    m_finished = true;
}

void TextPages::release(int pages)
{
    // Clamped to the page count: with 3 pages, 2 released, release(5) gives 3.
    m_released = qMin(int(m_pages.size()), m_released + pages);
    Q_EMIT pagesAdded(m_released);
    // m_finished ensures finished is emitted once per start, and never after cancel.
    if (m_released == int(m_pages.size()) && !m_finished) {
        m_finished = true;
        Q_EMIT finished();
    }
}
