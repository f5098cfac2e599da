/*
 * Shows one page at a time from a PageSource in a scroll area, on a shaded ground with DeadSpacePx
 * around the page. It follows the source's pagesAdded, finished and failed signals and shows page
 * 1 as soon as there is one. It keeps a status text and emits it when it changes. The page's pixel
 * size comes from the zoom setting and the viewport, and pageRect places it by the scroll bar
 * values. The page is painted into a cached image of that size, and find marks given in
 * millimetres are drawn over it. Printing goes through a lent printer when there is one, else
 * through its own, and only once the report is finished.
 */
#include "forms/reportviewer.h"

#include "engine/pagesource.h"
#include "engine/units.h"
#include "forms/messages.h"
#include "printing/printcommand.h"

#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

namespace forms {

ReportViewer::ReportViewer(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Always there at page width, so that fitting the width never flips the bar on and
    // off (the other zooms: setZoomSetting).
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setBackgroundRole(QPalette::Dark); // the shaded ground around the page
    viewport()->setAutoFillBackground(true);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReport(engine::PageSource *report)
{
    // Drops the old source's connections so its late pages or failure do not reach this viewer.
    if (m_report)
        disconnect(m_report, nullptr, this, nullptr);
    m_report = report;
    // Page 0 stands for no page shown; the cache and any failure belonged to the old source.
    m_pageNo = 0;
    m_cache = QImage();
    m_cachePageNo = 0;
    m_failure.clear();
    if (m_report) {
        connect(m_report, &engine::PageSource::pagesAdded, this, &ReportViewer::onPagesAdded);
        connect(m_report, &engine::PageSource::finished, this, &ReportViewer::onFinished);
        connect(m_report, &engine::PageSource::failed, this, &ReportViewer::onFailed);
        // A source that already holds pages shows its first page at once.
        if (m_report->pageCount() > 0)
            showPage(1, 1);
    }
    updateScrollBars();
    updateStatus();
    viewport()->update();
    // Whoever holds hits or marks for the old pages must drop them.
    Q_EMIT pagesReset();
}

void ReportViewer::generate()
{
    if (!m_report)
        return;
    // The failure of the previous run would otherwise stay in the status.
    m_failure.clear();
    m_report->start(); // returns at once; pages arrive through pagesAdded
    updateStatus();
    Q_EMIT pagesReset();
}

int ReportViewer::pageCount() const
{
    return m_report ? m_report->pageCount() : 0;
}

void ReportViewer::firstPage() { gotoPage(1); }
void ReportViewer::priorPage() { gotoPage(m_pageNo - 1); }
void ReportViewer::nextPage() { gotoPage(m_pageNo + 1); }
void ReportViewer::lastPage() { gotoPage(pageCount()); }

void ReportViewer::gotoPage(int pageNo)
{
    const int count = pageCount();
    if (count == 0)
        return;
    // Clamped for showing, but the request is passed on too: gotoPage(0) on 5 pages shows page 1
    // and still emits pageChanged(1), since 0 was not kept.
    showPage(qBound(1, pageNo, count), pageNo);
}

void ReportViewer::showPage(int pageNo, int requested)
{
    const bool changed = pageNo != m_pageNo;
    m_pageNo = pageNo;
    if (changed) {
        updateScrollBars();
        viewport()->update();
        updateStatus();
    }
    // A request outside the report is answered with the page kept, so that whoever
    // asked shows the real page again.
    if (changed || requested != pageNo)
        Q_EMIT pageChanged(m_pageNo);
}

void ReportViewer::onPagesAdded(int count)
{
    // The first batch of pages brings page 1 into view; later batches leave the page alone.
    if (m_pageNo == 0 && count > 0)
        showPage(1, 1);
    updateStatus();
    Q_EMIT pagesAdded(count);
}

void ReportViewer::onFinished()
{
    // Covers a report that finished with pages while no page was shown yet.
    if (m_pageNo == 0 && pageCount() > 0)
        showPage(1, 1);
    updateStatus();
}

void ReportViewer::onFailed(const QString &message)
{
    m_failure = message;
    updateStatus();
    Q_EMIT failed(message);
}

void ReportViewer::updateStatus()
{
    QString status;
    if (!m_report)
        status = QString();
    else if (!m_failure.isEmpty())
        status = Messages::tr("The report could not be composed: %1").arg(m_failure);
    else if (!m_report->isFinished())
        status = m_report->pageCount() == 0 && m_pageNo == 0 && !m_report->isFinished()
            ? Messages::tr("Composing the report...")
            : Messages::tr("Composing the report: %1 page(s)").arg(m_report->pageCount());
    else
        status = Messages::tr("Page %1 of %2").arg(m_pageNo).arg(m_report->pageCount());
    // Emitted only on a real change, so repeated updates stay quiet.
    if (status != m_status) {
        m_status = status;
        Q_EMIT statusChanged(m_status);
    }
}

void ReportViewer::setZoomSetting(ZoomSetting setting)
{
    m_zoomSetting = setting;
    // Only the page width keeps its bar when the page fits; at the other zooms the page's
    // size does not follow the viewport's, and a bar shows only when there is something
    // to scroll: none at the whole page (tst_preview zoomChoice).
    setVerticalScrollBarPolicy(setting == ZoomSetting::PageWidth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    updateScrollBars();
    viewport()->update();
}

void ReportViewer::setZoomPercentage(int percent)
{
    // Bounded to 1 through 1000 percent.
    m_zoomPercentage = qBound(1, percent, 1000);
    setZoomSetting(ZoomSetting::Percentage);
}

QSize ReportViewer::pageSizePx() const
{
    if (m_pageNo == 0 || !m_report)
        return {};
    const QSizeF sizeMm = m_report->pageSizeMm(m_pageNo - 1);
    if (sizeMm.isEmpty())
        return {};
    // The room left inside the viewport once the dead space on both sides is taken off.
    const QSize area = viewport()->size() - QSize(2 * DeadSpacePx, 2 * DeadSpacePx);
    double pxPerMm = 0;
    switch (m_zoomSetting) {
    case ZoomSetting::PageWidth:
        pxPerMm = area.width() / sizeMm.width();
        break;
    case ZoomSetting::WholePage:
        pxPerMm = qMin(area.width() / sizeMm.width(), area.height() / sizeMm.height());
        break;
    case ZoomSetting::Percentage:
        // At 96 dpi and 100%, 96 / 25.4 gives about 3.78 px/mm, so a 210 mm wide page is about 794
        // px wide; at 50% it is about 397 px.
        pxPerMm = logicalDpiX() / engine::units::kMmPerInch * m_zoomPercentage / 100.0;
        break;
    }
    const QSize size(qRound(sizeMm.width() * pxPerMm), qRound(sizeMm.height() * pxPerMm));
    // At least 1 by 1, so a tiny viewport still gives a page to paint.
    return size.expandedTo(QSize(1, 1));
}

QRect ReportViewer::pageRect() const
{
    const QSize size = pageSizePx();
    if (size.isEmpty())
        return {};
    const int contentWidth = size.width() + 2 * DeadSpacePx;
    // A page narrower than the view is centred: an 800 px view and a 600 px page put it at x =
    // 100. A wider page starts at the dead space and moves with the horizontal bar.
    const int x = contentWidth < viewport()->width() ? (viewport()->width() - size.width()) / 2
                                                     : DeadSpacePx - horizontalScrollBar()->value();
    return QRect(QPoint(x, DeadSpacePx - verticalScrollBar()->value()), size);
}

void ReportViewer::updateScrollBars()
{
    const QSize size = pageSizePx();
    const QSize view = viewport()->size();
    const QSize content = size.isEmpty() ? QSize() : size + QSize(2 * DeadSpacePx, 2 * DeadSpacePx);
    // Each range is how far the content, dead space included, exceeds the view, and 0 when it
    // fits.
    horizontalScrollBar()->setRange(0, qMax(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(qMax(1, view.width() / 10));
    verticalScrollBar()->setRange(0, qMax(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(qMax(1, view.height() / 10));
}

const QImage &ReportViewer::pageImage()
{
    const QSize size = pageSizePx();
    const qreal ratio = devicePixelRatioF();
    // The cache holds while the page and the shown size stay the same; a new zoom or viewport size
    // repaints it.
    if (m_cachePageNo == m_pageNo && m_cache.deviceIndependentSize().toSize() == size)
        return m_cache;
    // The page is painted at exactly the shown size: the image's resolution is the
    // zoom, so the page's millimetres land on the shown pixels whatever the screen.
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    const QSizeF sizeMm = m_report->pageSizeMm(m_pageNo - 1);
    // A page 794 px wide and 210 mm wide gives 794 / 0.21, about 3781 dots per metre.
    image.setDotsPerMeterX(qRound(size.width() / (sizeMm.width() / 1000.0)));
    image.setDotsPerMeterY(qRound(size.height() / (sizeMm.height() / 1000.0)));
    // The page's ground is the palette's Base colour.
    image.fill(palette().color(QPalette::Base));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_report->paintPage(m_pageNo - 1, painter);
    painter.end();
    m_cache = image;
    m_cachePageNo = m_pageNo;
    return m_cache;
}

void ReportViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QRect page = pageRect();
    if (page.isEmpty() || !m_report)
        return;
    // A shadow 3 px down and right, under the page.
    painter.fillRect(page.translated(3, 3), palette().color(QPalette::Shadow));
    painter.drawImage(page.topLeft(), pageImage());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(page.adjusted(0, 0, -1, -1));
    // The marks are drawn only on the page they were given for.
    if (m_highlightPageNo == m_pageNo) {
        // Over the page image, so the page itself stays as printed.
        for (const QRectF &hit : std::as_const(m_highlightsMm))
            painter.fillRect(viewportRectOfMm(hit), QColor(255, 230, 0, 110));
        for (const QRectF &hit : std::as_const(m_currentHighlightMm))
            painter.fillRect(viewportRectOfMm(hit), QColor(255, 140, 0, 140));
    }
}

void ReportViewer::setHighlights(int pageNo, const QList<QRectF> &hitsMm, const QList<QRectF> &currentMm)
{
    m_highlightPageNo = pageNo;
    m_highlightsMm = hitsMm;
    m_currentHighlightMm = currentMm;
    viewport()->update();
}

QRect ReportViewer::viewportRectOfMm(const QRectF &rectMm) const
{
    const QRect page = pageRect();
    if (page.isEmpty() || !m_report)
        return {};
    const QSizeF sizeMm = m_report->pageSizeMm(m_pageNo - 1);
    // Pixels per millimetre on each axis of the page as shown.
    const double sx = page.width() / sizeMm.width();
    const double sy = page.height() / sizeMm.height();
    const QRectF px(page.left() + rectMm.left() * sx, page.top() + rectMm.top() * sy, rectMm.width() * sx,
                    rectMm.height() * sy);
    // Rounded outward, so the mark covers the whole hit.
    return px.toAlignedRect();
}

void ReportViewer::revealRectMm(int pageNo, const QRectF &rectMm)
{
    gotoPage(pageNo);
    // gotoPage clamps, so a page outside the report, or none at all, leaves m_pageNo elsewhere and
    // nothing is scrolled.
    if (m_pageNo != pageNo)
        return;
    const QRect target = viewportRectOfMm(rectMm);
    if (target.isEmpty())
        return;
    const QRect view = viewport()->rect();
    const auto scrollInto = [](QScrollBar *bar, int low, int high, int extent) {
        // low and high are viewport coordinates. In a 600 px view, a target at 700..720 shifts the
        // bar by 710 - 300 = 410 and lands at 290..310. A target taller than the view is scrolled
        // so its top is at the top of the view.
        if (low >= 0 && high <= extent)
            return; // already in view
        // Centred in the view when it can be, else its start in view.
        const int centreShift = (low + high) / 2 - extent / 2;
        bar->setValue(bar->value() + (high - low <= extent ? centreShift : low));
    };
    scrollInto(verticalScrollBar(), target.top(), target.bottom(), view.height());
    scrollInto(horizontalScrollBar(), target.left(), target.right(), view.width());
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // At page width and whole page the page's size follows the viewport, so the ranges must be
    // worked out again.
    updateScrollBars();
}

void ReportViewer::scrollContentsBy(int, int)
{
    // pageRect reads the scroll bar values at paint time, so a repaint is all scrolling needs.
    viewport()->update();
}

QPrinter &ReportViewer::printer()
{
    // A lent printer is used in place of the viewer's own.
    if (m_lentPrinter)
        return *m_lentPrinter;
    // Created on first use and kept, so its settings carry over from one print to the next.
    if (!m_ownPrinter)
        m_ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_ownPrinter;
}

void ReportViewer::print()
{
    // Prints only a finished report that has pages.
    if (!m_report || !m_report->isFinished() || m_report->pageCount() == 0)
        return;
    printing::PrintCommand::exec(this, printer(), *m_report, m_pageNo);
}

} // namespace forms
