/*
 * Lays the report out as a small state machine (Begin, Rows, Summary, Done) that step() advances.
 * Each band is measured through BandMeasurer, with a context carrying the row, the running sums
 * and the paper edges. It is then shifted onto the open page at the cursor. placeBreaking splits a
 * band that crosses the body's bottom, closing and opening pages between the pieces. The open
 * page, the cursor and the group and report totals are shared by all stages. A row is added to the
 * totals before its band is placed, and the last open page is closed only by composeSummary.
 */
#include "engine/composer.h"

#include "engine/engineerror.h"
#include "engine/messages.h"
#include "engine/reportdata.h"
#include "engine/reportdefinition.h"
#include "engine/rowsource.h"
#include "engine/units.h"

#include <algorithm>

namespace engine {

using units::kEpsilonMm;

namespace {

// Each Sum element's field is upper-cased and listed once across all bands, so "qty" and "QTY"
// give the single entry "QTY".
QStringList sumFieldsOf(const ReportDefinition &report)
{
    QStringList fields;
    for (const Band *band : report.bands())
        for (const Element &element : band->elements)
            if (element.kind == ElementKind::Sum && !fields.contains(element.field.toUpper()))
                fields << element.field.toUpper();
    return fields;
}

void addRow(const RowSource &data, int row, const QStringList &fields, BandMeasurer::Totals &totals)
{
    for (const QString &field : fields)
        totals[field] += data.value(row, field).toDouble();
}

// Two nulls match, and a null never matches a non-null. Values that both convert to numbers
// compare as doubles, so "5" and 5.0 are one group; anything else compares as text.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    bool aNumeric = false;
    bool bNumeric = false;
    const double x = a.toDouble(&aNumeric);
    const double y = b.toDouble(&bNumeric);
    if (aNumeric && bNumeric)
        return x == y;
    return a.toString() == b.toString();
}

} // namespace

Composer::Composer(const ReportDefinition &report, const ReportData &data, const TextMeasurer &measurer,
                   const QDateTime &runTime)
    : m_report(report)
    , m_data(data)
    , m_measurer(measurer)
    , m_bands(measurer)
    , m_runTime(runTime)
{
}

// Each call does one stage's work, and the stage functions set m_stage themselves; Done does
// nothing.
bool Composer::step()
{
    switch (m_stage) {
    case Stage::Begin:
        begin();
        break;
    case Stage::Rows:
        composeNextGroup();
        break;
    case Stage::Summary:
        composeSummary();
        break;
    case Stage::Done:
        break;
    }
    return m_stage != Stage::Done;
}

void Composer::composeAll()
{
    while (step()) {
    }
}

void Composer::begin()
{
    // With no rows the run gives one page without items, with no header or footer printed, and
    // ends at once.
    m_rowCount = m_data.rows.rowCount();
    if (m_rowCount == 0) {
        m_pages.push_back(Page{m_report.page.paperSizeMm(), {}});
        m_stage = Stage::Done;
        return;
    }
    m_sumFields = sumFieldsOf(m_report);
    m_footerHeightMm = m_report.pageFooter.heightMm;
    m_currentRow = 0;
    m_nextRow = 0;
    openPage();
    // The check comes after openPage because the page header's measured height sets bodyTopMm.
    if (bodyBottomMm() - bodyTopMm() <= kEpsilonMm)
        throw EngineError(Messages::tr("The page header and footer of %1 leave no room for the body")
                              .arg(m_report.name));
    m_stage = Stage::Rows;
}

BandMeasurer::Context Composer::context(const RowSource *data, int row, const BandMeasurer::Totals *group,
                                        const BandMeasurer::Totals *report) const
{
    BandMeasurer::Context c;
    c.data = data;
    c.row = row;
    // The page number is the count of closed pages plus one, that is, the open page.
    c.pageNumber = int(m_pages.size()) + 1;
    c.runTime = m_runTime;
    c.groupTotals = group;
    c.reportTotals = report;
    // The edges are taken from the band's left edge, which sits at the left margin. With a 20 mm
    // margin on 210 mm paper they are -20 and 190.
    c.paperLeftMm = -m_report.page.marginLeftMm;
    c.paperRightMm = m_report.page.paperSizeMm().width() - m_report.page.marginLeftMm;
    c.run = &m_data;
    return c;
}

double Composer::bodyTopMm() const
{
    return m_report.page.marginTopMm + m_headerHeightMm;
}

double Composer::bodyBottomMm() const
{
    // The footer's design height set in begin() is used here, not a measured one, so the body's
    // bottom is the same on every page.
    return m_report.page.marginTopMm + m_report.page.printableHeightMm() - m_footerHeightMm;
}

void Composer::openPage()
{
    m_openPage = Page{m_report.page.paperSizeMm(), {}};
    if (!m_pages.empty())
        m_openPage->items.reserve(m_pages.back().items.size()); // pages hold about as many items
    // The header is measured with the record and totals as they stand when the page opens, and its
    // height moves the body's top.
    MeasuredBand header = m_bands.measure(
        m_report.pageHeader, context(&m_data.rows, m_currentRow, &m_groupTotals, &m_reportTotals));
    m_headerHeightMm = header.heightMm;
    recordCuts(header);
    header.offsetBy(m_report.page.marginLeftMm, m_report.page.marginTopMm);
    for (PlacedItem &item : header.items)
        m_openPage->items.push_back(std::move(item));
    m_cursorMm = bodyTopMm();
    m_pageHasBody = false;
}

void Composer::closePage()
{
    // The footer is measured when the page closes. If a row spills onto the next page, that row is
    // already current and already in the totals.
    MeasuredBand footer = m_bands.measure(
        m_report.pageFooter, context(&m_data.rows, m_currentRow, &m_groupTotals, &m_reportTotals));
    recordCuts(footer);
    footer.offsetBy(m_report.page.marginLeftMm, bodyBottomMm());
    for (PlacedItem &item : footer.items)
        m_openPage->items.push_back(std::move(item));
    m_pages.push_back(std::move(*m_openPage));
    m_openPage.reset();
}

void Composer::newPageUnlessFits(double heightMm)
{
    // A page with nothing in its body never breaks, so a band taller than the body starts on the
    // current page instead of leaving blank pages.
    if (m_pageHasBody && m_cursorMm + heightMm > bodyBottomMm() + kEpsilonMm) {
        closePage();
        openPage();
    }
}

void Composer::recordCuts(MeasuredBand &band)
{
    // Cuts are stamped with the open page's number before they are moved into the run's list.
    const int pageNumber = int(m_pages.size()) + 1; // the open page
    for (CutText &cut : band.cuts) {
        cut.pageNumber = pageNumber;
        m_cutTexts.push_back(std::move(cut));
    }
    band.cuts.clear();
}

void Composer::placeOnPage(MeasuredBand band)
{
    recordCuts(band);
    band.offsetBy(m_report.page.marginLeftMm, m_cursorMm);
    for (PlacedItem &item : band.items)
        m_openPage->items.push_back(std::move(item));
    m_cursorMm += band.heightMm;
    m_pageHasBody = true;
}

void Composer::placeBreaking(MeasuredBand band)
{
    newPageUnlessFits(band.heightMm);
    // newPageUnlessFits first moves the band to a fresh page if it can. For example, with the
    // cursor at 250 mm, the body's bottom at 270 mm and a band of 50 mm on a page without body,
    // the band splits at 20 mm and its 30 mm remainder goes to the next page.
    while (m_cursorMm + band.heightMm > bodyBottomMm() + kEpsilonMm) {
        auto [above, below] = band.split(bodyBottomMm() - m_cursorMm);
        placeOnPage(std::move(above));
        closePage();
        openPage();
        band = std::move(below);
    }
    placeOnPage(std::move(band));
}

bool Composer::sameGroup(int rowA, int rowB) const
{
    return sameValue(m_data.rows.value(rowA, m_report.groupField),
                     m_data.rows.value(rowB, m_report.groupField));
}

void Composer::accumulate(int row)
{
    // The same row goes into both maps; only the group map is cleared after each group footer.
    addRow(m_data.rows, row, m_sumFields, m_groupTotals);
    addRow(m_data.rows, row, m_sumFields, m_reportTotals);
}

void Composer::composeNextGroup()
{
    const RowSource *data = &m_data.rows;
    const bool grouped = !m_report.groupField.isEmpty();
    const int first = m_nextRow;
    // Without grouping each step takes one row. With grouping it takes the run of adjacent rows
    // whose group value matches the first row's.
    int end = first + 1;
    while (grouped && end < m_rowCount && sameGroup(first, end))
        ++end;

    std::vector<MeasuredBand> rows;
    rows.reserve(size_t(end - first));
    double heightMm = 0;
    // Detail rows are measured before any row of the group is added to the totals; only their
    // heights are needed up front.
    for (int row = first; row < end; ++row) {
        rows.push_back(m_bands.measure(m_report.detail, context(data, row, &m_groupTotals, &m_reportTotals)));
        heightMm += rows.back().heightMm;
    }
    MeasuredBand groupHeader;
    if (grouped) {
        groupHeader = m_bands.measure(m_report.groupHeader, context(data, first, &m_groupTotals, &m_reportTotals));
        heightMm += groupHeader.heightMm;
        // The footer's height does not depend on the sums it prints (they are single lines).
        heightMm += m_bands.measure(m_report.groupFooter, context(data, end - 1, &m_groupTotals, &m_reportTotals))
                        .heightMm;
    }

    m_currentRow = first;
    // Ungrouped rows are always kept whole on one page if they can be; groups only when the
    // definition asks for it. heightMm includes the header and footer.
    if (!grouped || m_report.groupKeepTogether)
        newPageUnlessFits(heightMm);
    // A header of zero height is not placed, so it does not mark the page as having body.
    if (grouped && groupHeader.heightMm > 0)
        placeBreaking(std::move(groupHeader));
    for (int row = first; row < end; ++row) {
        m_currentRow = row;
        // The row is added before placing, so a page footer closed while this row breaks still
        // counts it.
        accumulate(row);
        placeBreaking(std::move(rows[size_t(row - first)]));
    }
    if (grouped) {
        // The footer is measured again now that the group totals hold every row of the group; the
        // first measure only served its height.
        MeasuredBand footer = m_bands.measure(m_report.groupFooter,
                                              context(data, end - 1, &m_groupTotals, &m_reportTotals));
        if (footer.heightMm > 0 || !footer.items.empty())
            placeBreaking(std::move(footer));
        m_groupTotals.clear();
    }

    m_nextRow = end;
    if (m_nextRow >= m_rowCount)
        m_stage = Stage::Summary;
}

void Composer::composeSummary()
{
    // The summary and the last page footer show the last record.
    m_currentRow = m_rowCount - 1;

    Band head = m_report.summary;
    std::vector<Element> subReports;
    // Subreport elements are taken out of a copy of the summary and composed afterwards as child
    // reports. The remaining band grows with them (dynamic) when any were found.
    std::erase_if(head.elements, [&subReports](const Element &element) {
        if (element.kind != ElementKind::SubReport)
            return false;
        subReports.push_back(element);
        return true;
    });
    if (!subReports.empty())
        head.dynamic = true;
    MeasuredBand measuredHead = m_bands.measure(
        head, context(&m_data.rows, m_currentRow, &m_groupTotals, &m_reportTotals));
    if (measuredHead.heightMm > 0 || !measuredHead.items.empty())
        placeBreaking(std::move(measuredHead));

    // This is the design bottom of the lowest shown element left in the summary; the first
    // subreport's gap is measured from it.
    double lastDesignBottomMm = 0;
    for (const Element &element : head.elements)
        if (m_data.shows(element))
            lastDesignBottomMm = std::max(lastDesignBottomMm, element.bottomMm());
    // A stable sort keeps design order for subreports with equal tops.
    std::stable_sort(subReports.begin(), subReports.end(),
                     [](const Element &a, const Element &b) { return a.topMm < b.topMm; });
    for (const Element &subReport : subReports) {
        if (!m_data.shows(subReport) || subReport.childIndex < 0
            || subReport.childIndex >= int(m_report.children.size()))
            continue;
        composeChild(*m_report.children[size_t(subReport.childIndex)], m_data.childRows(subReport.childIndex),
                     subReport, lastDesignBottomMm);
    }

    // This is where the last open page gets its footer and closes.
    closePage();
    m_stage = Stage::Done;
}

void Composer::composeChild(const ReportDefinition &child, const RowSource *data, const Element &subReport,
                            double &lastDesignBottomMm)
{
    // A null row source counts as no rows.
    const int rowCount = data ? data->rowCount() : 0;
    if (rowCount == 0)
        return; // an empty nested report prints nothing and reserves nothing

    const QStringList sumFields = sumFieldsOf(child);
    BandMeasurer::Totals totals;
    std::vector<MeasuredBand> bands;
    // One map serves as both group and report totals for the child. Sums are added after each
    // detail row is measured, so a detail row's sums leave out its own row, while the summary sees
    // all of them.
    bands.push_back(m_bands.measure(child.title, context(data, 0, &totals, &totals)));
    for (int row = 0; row < rowCount; ++row) {
        bands.push_back(m_bands.measure(child.detail, context(data, row, &totals, &totals)));
        addRow(*data, row, sumFields, totals);
    }
    bands.push_back(m_bands.measure(child.summary, context(data, rowCount - 1, &totals, &totals)));

    double heightMm = 0;
    for (const MeasuredBand &band : bands)
        heightMm += band.heightMm;
    // The gap is the design space above the subreport. With a previous bottom of 30 mm and a top
    // of 42 mm it is 12 mm; an overlap gives 0.
    const double gapMm = std::max(0.0, subReport.topMm - lastDesignBottomMm);
    // When a keep-together child does not fit with its gap, it starts a new page and drops the
    // gap. The gap is also dropped on a page without body.
    if (subReport.keepTogether && m_pageHasBody
        && m_cursorMm + gapMm + heightMm > bodyBottomMm() + kEpsilonMm) {
        closePage();
        openPage();
    } else if (m_pageHasBody) {
        m_cursorMm += gapMm;
    }
    for (MeasuredBand &band : bands)
        if (band.heightMm > 0 || !band.items.empty())
            placeBreaking(std::move(band));
    // The next subreport's gap is measured from this one's design bottom, not from where the child
    // ended.
    lastDesignBottomMm = subReport.bottomMm();
}

} // namespace engine
