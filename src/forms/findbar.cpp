/*
 * Keeps a list of hits over the pages composed so far, a current hit index and a count of pages
 * already searched. A text change or a page reset clears the list and searches from the first page
 * (searchAgain). New pages from the viewer are searched from where the last search stopped
 * (searchNewPages), and each page change refreshes the marks. step moves the current hit,
 * goToCurrent asks the viewer to reveal it, and updateHighlights hands the viewer the shown page's
 * rectangles, split into the current hit and the others. Without a viewer nothing is searched or
 * marked.
 */
#include "forms/findbar.h"

#include "ui_findbar.h"

#include "engine/pagesource.h"
#include "forms/reportviewer.h"
#include "forms/messages.h"

#include <QKeyEvent>

#include <algorithm>

namespace forms {

FindBar::FindBar(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::FindBar>())
{
    ui->setupUi(this);
    // Esc closes the bar only while it shows (an action of a hidden widget is idle).
    addAction(ui->FecharLocalizar1);
    // Window context lets Esc fire from any focused widget in the window, not only from the bar.
    ui->FecharLocalizar1->setShortcutContext(Qt::WindowShortcut);
    connect(ui->LocalizarProxima1, &QAction::triggered, this, &FindBar::findNext);
    connect(ui->LocalizarAnterior1, &QAction::triggered, this, &FindBar::findPrevious);
    // The filter takes Enter and Shift+Enter from the text field before the field handles them.
    ui->E_Localizar->installEventFilter(this);
    setVisible(false);
}

FindBar::~FindBar() = default;

QAction *FindBar::nextAction() const
{
    return ui->LocalizarProxima1;
}

QAction *FindBar::previousAction() const
{
    return ui->LocalizarAnterior1;
}

void FindBar::setViewer(ReportViewer *viewer)
{
    // Only this bar's connections to the old viewer are dropped, so its signals stop reaching the
    // bar.
    if (m_viewer)
        disconnect(m_viewer, nullptr, this, nullptr);
    m_viewer = viewer;
    if (m_viewer) {
        connect(m_viewer, &ReportViewer::pagesReset, this, &FindBar::pagesReset);
        connect(m_viewer, &ReportViewer::pagesAdded, this, &FindBar::searchNewPages);
        connect(m_viewer, &ReportViewer::pageChanged, this, &FindBar::updateHighlights);
    }
    // The new viewer's pages are searched at once with the text already typed.
    pagesReset();
}

const engine::PageSource *FindBar::source() const
{
    return m_viewer ? m_viewer->report() : nullptr;
}

void FindBar::open()
{
    show();
    ui->E_Localizar->setFocus(Qt::ShortcutFocusReason);
    ui->E_Localizar->selectAll();
    updateHighlights();
}

void FindBar::closeBar()
{
    hide();
}

void FindBar::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    Q_EMIT openChanged(true);
}

void FindBar::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    // Page 0 matches no shown page, so every mark goes.
    if (m_viewer)
        m_viewer->setHighlights(0, {}, {});
    Q_EMIT openChanged(false);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->E_Localizar && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            // Consuming the key keeps the field from handling Enter itself.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void FindBar::on_E_Localizar_textChanged(const QString &)
{
    searchAgain();
}

void FindBar::on_B_LocalizarAnterior_clicked() { findPrevious(); }
void FindBar::on_B_LocalizarProxima_clicked() { findNext(); }
void FindBar::on_B_FecharLocalizar_clicked() { closeBar(); }
void FindBar::on_FecharLocalizar1_triggered() { closeBar(); }

void FindBar::pagesReset()
{
    m_search.forget(); // the folded pages belong to the pages that went
    searchAgain();
}

void FindBar::searchAgain()
{
    m_hits.clear();
    m_current = -1;
    // Zero makes searchNewPages start again from the first page.
    m_searchedPages = 0;
    searchNewPages();
    // searchNewPages refreshes the marks only when it finds something, so the old text's marks
    // would otherwise stay.
    if (m_hits.empty()) {
        updateHighlights();
        updateCount();
    }
}

void FindBar::searchNewPages()
{
    const engine::PageSource *report = source();
    const QString text = ui->E_Localizar->text();
    // Nothing to do with no report, an empty text, or no page added since the last search.
    if (!report || text.isEmpty() || report->pageCount() <= m_searchedPages) {
        updateCount();
        return;
    }
    std::vector<engine::TextHit> found = m_search.find(*report, text, m_searchedPages);
    // Five pages searched and eight now: the search ran from index 5, and the next one starts at
    // 8.
    m_searchedPages = report->pageCount();
    m_hits.insert(m_hits.end(), found.begin(), found.end());
    if (m_current < 0 && !m_hits.empty()) {
        m_current = 0; // the first hit, as soon as there is one
        // A first letter alone marks and counts its hits but leaves the view where it is:
        // the view follows from the second letter typed, or on Enter or F3.
        m_currentShown = text.size() >= 2;
        if (m_currentShown)
            goToCurrent();
        else
            updateHighlights();
    } else if (!found.empty()) {
        updateHighlights();
    }
    updateCount();
}

void FindBar::findNext()
{
    step(+1);
}

void FindBar::findPrevious()
{
    step(-1);
}

void FindBar::step(int direction)
{
    // F3 with the bar closed opens it first.
    if (!isVisible())
        open();
    if (m_hits.empty())
        return;
    const int count = int(m_hits.size());
    // After a single letter the first hit is counted but not shown, so the first F3 shows it
    // rather than skipping past it.
    if (m_current < 0 || !m_currentShown)
        m_current = m_current < 0 ? 0 : m_current; // the first hit, not yet brought into view
    else
        m_current = (m_current + direction + count) % count;
    m_currentShown = true;
    goToCurrent();
    updateCount();
}

void FindBar::goToCurrent()
{
    const engine::PageSource *report = source();
    if (!report || m_current < 0 || !m_viewer)
        return;
    const engine::TextHit &hit = m_hits[size_t(m_current)];
    const engine::Page *page = report->page(hit.pageIndex);
    if (!page)
        return;
    QRectF area;
    // A hit can cover several rectangles; their union is the one area the viewer scrolls to.
    for (const QRectF &rect : m_search.rectsMm(*page, hit))
        area = area.united(rect);
    // The viewer counts pages from 1, the hits from 0.
    m_viewer->revealRectMm(hit.pageIndex + 1, area);
    updateHighlights();
}

void FindBar::updateHighlights()
{
    if (!m_viewer)
        return;
    const engine::PageSource *report = source();
    const int pageNo = m_viewer->absolutePageNo();
    const engine::Page *page = report && pageNo > 0 ? report->page(pageNo - 1) : nullptr;
    // A closed bar or no shown page leaves no marks.
    if (!page || !isVisible()) {
        m_viewer->setHighlights(0, {}, {});
        return;
    }
    // The hits are in page order: those of the shown page stand together.
    const auto onPage = std::equal_range(m_hits.cbegin(), m_hits.cend(), engine::TextHit{pageNo - 1, 0, 0, 0},
                                         [](const engine::TextHit &a, const engine::TextHit &b) {
                                             return a.pageIndex < b.pageIndex;
                                         });
    QList<QRectF> others;
    QList<QRectF> current;
    for (auto hit = onPage.first; hit != onPage.second; ++hit) {
        // The hit's position in m_hits is compared with the current index.
        const bool isCurrent = m_current >= 0 && hit - m_hits.cbegin() == m_current;
        (isCurrent ? current : others) += m_search.rectsMm(*page, *hit);
    }
    m_viewer->setHighlights(pageNo, others, current);
}

QString FindBar::countText() const
{
    if (ui->E_Localizar->text().isEmpty())
        return {};
    if (m_hits.empty())
        return Messages::tr("Not found");
    // The index is shown counting from 1: index 2 of 12 reads as "3 of 12".
    return Messages::tr("%1 of %2", "the current hit and the number of hits").arg(m_current + 1).arg(m_hits.size());
}

void FindBar::updateCount()
{
    ui->L_Localizar->setText(countText());
}

} // namespace forms
