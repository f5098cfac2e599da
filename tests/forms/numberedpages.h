#pragma once

#include "engine/pagesource.h"

#include <QStringList>
#include <QTimer>

// A report of N numbered pages, composed a few pages per step on a zero-delay timer,
// as a long report arrives in the viewer. It counts its starts and notices any
// re-entry: a step begun inside a step, or a page painted during a step.
class NumberedPages : public engine::PageSource
{
    Q_OBJECT

public:
    explicit NumberedPages(int pages, int pagesPerStep = 1, QSizeF pageSizeMm = QSizeF(210, 297), QObject *parent = nullptr);

    int pageCount() const override { return m_composed; }
    bool isFinished() const override { return m_finished; }
    QSizeF pageSizeMm(int index) const override;
    void paintPage(int index, QPainter &painter) const override;
    void start() override;
    void cancel() override;

    // The label of each page of a PDF printed from numbered pages ("Página 2"), in
    // order, read back with pdftotext; {"<pdftotext failed>"} when it cannot be read.
    static QStringList labelsInPdf(const QString &path);

    int starts() const { return m_starts; }
    bool cancelled() const { return m_cancelled; }
    bool reentered() const { return m_reentered; }
    int paintedPages() const { return m_painted; }
    void failAtStart(bool fail) { m_failAtStart = fail; }
    void failAfterPages(int pages) { m_failAfter = pages; } // 0: never

private:
    void step();

    const int m_pages;
    const int m_pagesPerStep;
    const QSizeF m_pageSizeMm;
    QTimer m_timer;
    int m_composed = 0;
    int m_starts = 0;
    bool m_finished = false;
    bool m_cancelled = false;
    bool m_inStep = false;
    bool m_failAtStart = false;
    int m_failAfter = 0;
    mutable bool m_reentered = false;
    mutable int m_painted = 0;
};
