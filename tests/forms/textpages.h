#pragma once

#include "engine/pagesource.h"

#include <QStringList>

#include <vector>

// A report of laid-out pages with a column of texts each (A4 upright, one text per
// 10 mm), for searching. Pages arrive when the test releases them, as a long report
// arrives in the viewer while it is composed; start() releases the first ones.
class TextPages : public engine::PageSource
{
    Q_OBJECT

public:
    TextPages(const QList<QStringList> &textsPerPage, int releasedAtStart, QObject *parent = nullptr);

    int pageCount() const override { return m_released; }
    bool isFinished() const override { return m_finished; }
    QSizeF pageSizeMm(int index) const override;
    void paintPage(int index, QPainter &painter) const override;
    const engine::Page *page(int index) const override;
    std::vector<engine::CutText> cutTexts() const override { return m_cuts; }
    void start() override;
    void cancel() override;

    // Composes the next pages (up to all of them); the last one finishes the report.
    void release(int pages);
    void setCutTexts(const std::vector<engine::CutText> &cuts) { m_cuts = cuts; }

    static constexpr double TextTopMm = 20; // the first text's top; each next 10 mm lower
    static constexpr double TextLeftMm = 20;

private:
    engine::PageList m_pages;
    std::vector<engine::CutText> m_cuts;
    const int m_releasedAtStart;
    int m_released = 0;
    bool m_finished = false;
};
