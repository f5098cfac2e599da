#pragma once

#include "engine/reportsearch.h"
#include "engine/texthit.h"

#include <QFrame>
#include <QPointer>

#include <memory>
#include <vector>

class QAction;

namespace Ui {
class FindBar;
}

namespace forms {

class ReportViewer;

// The preview's find bar: what is typed is looked for in every page composed so far,
// ignoring case and accents, as plain text. Each hit is marked on the page by the
// viewer, the first one is brought into view, and the bar counts them ("3 de 12",
// "Não encontrado"). F3 and Enter go to the next hit, Shift+F3 and Shift+Enter to the
// previous, across pages and round from the last to the first. Pages still being
// composed are searched as they arrive; the hit the person is on stays. Esc closes it;
// F3 with the bar closed opens it again on the next hit.
class FindBar : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY(FindBar)

public:
    explicit FindBar(QWidget *parent = nullptr);
    ~FindBar() override;

    void setViewer(ReportViewer *viewer);

    // Shows the bar with its text selected and the keyboard in it.
    void open();
    // Hides the bar and takes the marks off the page; the text stays for next time.
    void closeBar();
    bool isOpen() const { return isVisible(); }

    QAction *nextAction() const;     // F3
    QAction *previousAction() const; // Shift+F3

    const std::vector<engine::TextHit> &hits() const { return m_hits; }
    int currentHit() const { return m_current; } // -1: none
    QString countText() const;

public Q_SLOTS:
    void findNext();
    void findPrevious();

Q_SIGNALS:
    void openChanged(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private Q_SLOTS:
    void on_E_Localizar_textChanged(const QString &text);
    void on_B_LocalizarAnterior_clicked();
    void on_B_LocalizarProxima_clicked();
    void on_B_FecharLocalizar_clicked();
    void on_FecharLocalizar1_triggered();

private:
    void pagesReset();
    void searchAgain();
    void searchNewPages();
    void step(int direction);
    void goToCurrent();
    void updateHighlights();
    void updateCount();
    const engine::PageSource *source() const;

    std::unique_ptr<Ui::FindBar> const ui;
    QPointer<ReportViewer> m_viewer;
    engine::ReportSearch m_search;
    std::vector<engine::TextHit> m_hits; // in page order
    int m_current = -1;
    bool m_currentShown = false; // the current hit was brought into view
    int m_searchedPages = 0;
};

} // namespace forms
