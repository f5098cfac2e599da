/*
 * Builds the shared fixture report that the header describes and the rows that feed it. The report
 * has a 100 x 100 mm page with a 10 mm header and footer, a dynamic detail band holding a growing
 * memo and a rule, and a 5 mm LOT footer that sums N. rowsOf turns (lot, text, number) tuples into
 * a MemoryTable whose column names are the fields the report reads.
 */
#include "smallreport.h"

using namespace engine;

namespace enginefixture {

const ReportFont kBody{QStringLiteral("Arial"), 10, false, false};

std::unique_ptr<ReportDefinition> smallReport()
{
    auto report = std::make_unique<ReportDefinition>();
    report->name = QStringLiteral("small");
    report->page = PageSetup{100, 100, 10, 10, 10, 10};
    report->groupField = QStringLiteral("LOT");
    report->pageHeader.heightMm = 10;
    report->pageHeader.elements = {Element::label(QStringLiteral("head"), QStringLiteral("Head"), 0, 0, 80, 5, kBody, Align::Left)};
    report->detail.dynamic = true;
    Element spanning = Element::line(QStringLiteral("rule"), 0, 0, 0.5, 4, LineEdge::Right, 0.75);
    // The rule is stretched to the band's height, so it grows with the memo's row.
    spanning.spansBandHeight = true;
    report->detail.elements = {
        Element::memo(QStringLiteral("text"), QStringLiteral("TEXT"), 1, 0, 50, 4, kBody, Align::Left),
        spanning,
    };
    report->groupFooter.heightMm = 5;
    report->groupFooter.elements = {
        Element::sum(QStringLiteral("lotSum"), QStringLiteral("N"), SumScope::Group, 60, 0, 20, 5, kBody, Align::Right)};
    report->pageFooter.heightMm = 10;
    report->pageFooter.elements = {
        Element::systemVariable(QStringLiteral("page"), SystemValue::PageNumber, 60, 0, 20, 5, kBody, Align::Right)};
    return report;
}

MemoryTable rowsOf(const QList<std::tuple<int, QString, int>> &rows)
{
    // These names must match groupField "LOT" and the fields read by the memo (TEXT) and the group
    // sum (N).
    MemoryTable table({QStringLiteral("LOT"), QStringLiteral("TEXT"), QStringLiteral("N")});
    for (const auto &[lot, text, n] : rows)
        table.appendRow({lot, text, n});
    return table;
}

} // namespace enginefixture
