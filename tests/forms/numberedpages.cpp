/*
 * Test page source that composes a fixed number of pages a few per step on a zero-interval timer,
 * emitting pagesAdded after each step and then finished or failed. start resets progress and
 * starts the timer, and cancel stops it. paintPage draws a framed, ruled page with its number.
 * Counters record starts, painted pages and any re-entry, and labelsInPdf reads page text back
 * with pdftotext.
 */
#include "numberedpages.h"

#include "engine/units.h"
#include "support/patience.h"

#include <QPaintDevice>
#include <QPainter>
#include <QProcess>

#include <stdexcept>

NumberedPages::NumberedPages(int pages, int pagesPerStep, QSizeF pageSizeMm, QObject *parent)
    : engine::PageSource(parent)
    , m_pages(pages)
    , m_pagesPerStep(pagesPerStep)
    , m_pageSizeMm(pageSizeMm)
{
    // A zero interval runs step whenever the event loop is idle, so pages accumulate only while
    // the loop spins.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &NumberedPages::step);
}

QSizeF NumberedPages::pageSizeMm(int) const
{
    return m_pageSizeMm;
}

void NumberedPages::start()
{
    ++m_starts;
    // Throws before any reset, so the start is still counted and earlier progress is kept.
    if (m_failAtStart)
        throw std::runtime_error("Falha de teste ao iniciar o relatório");
    m_composed = 0;
    m_finished = m_cancelled = false;
    m_timer.start();
}

void NumberedPages::cancel()
{
    m_cancelled = true;
    m_timer.stop();
    m_finished = true;
}

void NumberedPages::step()
{
    if (m_inStep)
        m_reentered = true;
    m_inStep = true;
    // Clamped so the last step never overshoots: with 5 pages and 2 per step, the counts are 2, 4,
    // 5.
    m_composed = qMin(m_pages, m_composed + m_pagesPerStep);
    Q_EMIT pagesAdded(m_composed);
    // Failure is checked before completion. With failAfter 3 and 2 per step, it fails at 4 and
    // names page 5.
    if (m_failAfter > 0 && m_composed >= m_failAfter) {
        m_timer.stop();
        m_finished = true;
        Q_EMIT failed(QStringLiteral("Falha de teste na página %1").arg(m_composed + 1));
    } else if (m_composed == m_pages) {
        m_timer.stop();
        m_finished = true;
        Q_EMIT finished();
    }
    m_inStep = false;
}

void NumberedPages::paintPage(int index, QPainter &painter) const
{
    if (m_inStep)
        m_reentered = true;
    ++m_painted;
    // Logical DPI divided by millimetres per inch gives device pixels per millimetre.
    const double pxPerMm = painter.device()->logicalDpiX() / engine::units::kMmPerInch;
    painter.save();
    painter.scale(pxPerMm, pxPerMm); // from here on, millimetres
    painter.setPen(QPen(Qt::black, 0.5));
    painter.drawRect(QRectF(QPointF(10, 10), m_pageSizeMm - QSizeF(20, 20)));
    for (double y = 40; y < m_pageSizeMm.height() - 20; y += 10)
        painter.drawLine(QPointF(20, y), QPointF(m_pageSizeMm.width() - 20, y));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10); // mm, under the scale
    painter.setFont(font);
    painter.drawText(QRectF(10, 15, m_pageSizeMm.width() - 20, 20), Qt::AlignCenter,
                     QStringLiteral("Página %1").arg(index + 1));
    painter.restore();
}

QStringList NumberedPages::labelsInPdf(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(testsupport::ProcessWaitMs) || process.exitCode() != 0)
        return {QStringLiteral("<pdftotext failed>")};
    QStringList labels;
    // pdftotext ends each page with a form feed, and skipping empty parts drops the trailing one.
    for (const QString &page : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts))
        labels << page.simplified();
    return labels;
}
