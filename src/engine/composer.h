#pragma once

#include "engine/bandmeasurer.h"
#include "engine/page.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace engine {

struct ReportData;
struct ReportDefinition;
class TextMeasurer;

// Lays a report out in one pass, from its fixed definition, the run's data and the
// text measurer to a list of composed pages, in bounded steps: the first step opens
// the first page, every further step composes one group (or one row when the report
// has no grouping), and the last one the summary band. It reads nothing but the
// definition and the data, both const, and calls nothing back. Groups keep
// together: a group that does not fit below what the page already holds starts on
// the next page; one taller than a whole page is broken across pages, a row that is
// itself taller than a page between its text lines. A report without rows gives one
// blank page. Pages are closed (given their page footer) as the body moves on;
// pages() holds the closed ones only.
class Composer
{
public:
    // The definition and the data must outlive the composer.
    Composer(const ReportDefinition &report, const ReportData &data, const TextMeasurer &measurer,
             const QDateTime &runTime);

    // Composes the next step; false once everything is composed.
    bool step();
    void composeAll();
    bool isDone() const { return m_stage == Stage::Done; }

    const PageList &pages() const { return m_pages; }
    // The texts that do not print whole on the pages placed so far, in placing order.
    const std::vector<CutText> &cutTexts() const { return m_cutTexts; }
    PageList takePages() { return std::move(m_pages); }

private:
    enum class Stage { Begin, Rows, Summary, Done };

    void begin();
    void composeNextGroup();
    void composeSummary();
    void composeChild(const ReportDefinition &child, const RowSource *data, const Element &subReport,
                      double &lastDesignBottomMm);

    void openPage();
    void closePage();
    double bodyTopMm() const;
    double bodyBottomMm() const;
    BandMeasurer::Context context(const RowSource *data, int row, const BandMeasurer::Totals *group,
                                  const BandMeasurer::Totals *report) const;
    void newPageUnlessFits(double heightMm);
    void placeOnPage(MeasuredBand band);
    void placeBreaking(MeasuredBand band);
    void recordCuts(MeasuredBand &band);
    bool sameGroup(int rowA, int rowB) const;
    void accumulate(int row);

    const ReportDefinition &m_report;
    const ReportData &m_data;
    const TextMeasurer &m_measurer;
    BandMeasurer m_bands;
    QDateTime m_runTime;
    Stage m_stage = Stage::Begin;

    PageList m_pages;
    std::vector<CutText> m_cutTexts;
    std::optional<Page> m_openPage;
    double m_cursorMm = 0;       // from the paper's top edge
    bool m_pageHasBody = false;  // something below the page header
    double m_headerHeightMm = 0;
    double m_footerHeightMm = 0;

    int m_rowCount = 0;
    int m_nextRow = 0;
    int m_currentRow = 0; // the record the page header and footer show
    QStringList m_sumFields;
    BandMeasurer::Totals m_groupTotals;
    BandMeasurer::Totals m_reportTotals;
};

} // namespace engine
