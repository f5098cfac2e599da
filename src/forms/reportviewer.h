#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QRectF>
#include <QImage>
#include <QPointer>

#include <memory>

#include "engine/pagesource.h"

class QPrinter;

namespace forms {

// The screen viewer of composed reports: one page at a time on a shaded background,
// zoomed to the page width, the whole page or a percentage, inside a scroll area whose
// line increment is a tenth of the visible extent. It follows a PageSource while it
// composes: page 1 is shown as soon as it exists, and the status counts the pages.
// Painting only paints pages already composed; nothing here composes but generate().
class ReportViewer : public QAbstractScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY(ReportViewer)

public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };
    Q_ENUM(ZoomSetting)

    static constexpr int DeadSpacePx = 30; // around the page

    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    // Binds the viewer to a report (nullptr unbinds). The viewer does not own it.
    void setReport(engine::PageSource *report);
    engine::PageSource *report() const { return m_report; }
    // Starts composing the bound report into the viewer.
    void generate();

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int pageNo); // clamped to the pages composed
    int absolutePageNo() const { return m_pageNo; } // 1-based; 0 before the first page
    int pageCount() const;

    QString status() const { return m_status; }

    ZoomSetting zoomSetting() const { return m_zoomSetting; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return m_zoomPercentage; }
    void setZoomPercentage(int percent); // also makes the setting Percentage

    QRect pageRect() const; // where the page stands in the viewport, px

    // Marks found texts on page pageNo (1-based): drawn by the viewer over the page,
    // never part of it, so printing and PDF files never show them. current is the
    // hit the person is on. An empty list clears the marks.
    void setHighlights(int pageNo, const QList<QRectF> &hitsMm, const QList<QRectF> &currentMm);
    // Shows page pageNo and scrolls so that rectMm (mm on that page) is in view.
    void revealRectMm(int pageNo, const QRectF &rectMm);
    QRect viewportRectOfMm(const QRectF &rectMm) const; // px in the viewport, on the shown page

    // Prints through the print dialog, honouring its page range, current page and
    // copies. Printing waits for the composition to end: while it runs, nothing happens.
    // Throws when the printer fails.
    void print();
    // The printer of print(); its document name titles a printed PDF and the print job.
    // A report dialog lends its own (setPrinter), so that what was chosen on it is what
    // the preview prints with; without one the viewer keeps a printer of its own.
    QPrinter &printer();
    // printer is not owned and must outlive the viewer's printing; nullptr goes back to
    // the viewer's own printer.
    void setPrinter(QPrinter *printer) { m_lentPrinter = printer; }

Q_SIGNALS:
    void pageChanged(int pageNo);
    void statusChanged(const QString &status);
    void failed(const QString &message);
    // The bound report's pages were all replaced (another report, or a new composition).
    void pagesReset();
    // More pages of the bound report are composed.
    void pagesAdded(int count);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void onPagesAdded(int count);
    void onFinished();
    void onFailed(const QString &message);
    void showPage(int pageNo, int requested);
    void updateStatus();
    void updateScrollBars();
    QSize pageSizePx() const;
    const QImage &pageImage();

    QPointer<engine::PageSource> m_report;
    int m_pageNo = 0;
    QString m_status;
    QString m_failure;
    ZoomSetting m_zoomSetting = ZoomSetting::PageWidth;
    int m_zoomPercentage = 100;
    QImage m_cache; // the shown page, painted at the shown size
    int m_cachePageNo = 0;
    QPrinter *m_lentPrinter = nullptr;
    std::unique_ptr<QPrinter> m_ownPrinter; // made on first use when none is lent
    int m_highlightPageNo = 0;
    QList<QRectF> m_highlightsMm;
    QList<QRectF> m_currentHighlightMm;
};

} // namespace forms
