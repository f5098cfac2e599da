#pragma once

#include "engine/reportdefinition.h"

#include <memory>

namespace r01 {

// The printed form of report R01 as data: the page set-up of ppRelatorio, its page
// header, rows grouped by lot (SEQUENCIA_QUEBRA) with the lot footer, the page
// footer, and (through SummaryLayout) the summary band with the grand totals and
// the two legends. Every element carries its design name, so that handlers and tests
// find it by that name.
class Layout
{
public:
    // Index of each legend in the report's children.
    static constexpr int kReasonsLegend = 0;      // ppChildReport1, printed by ppSubReport1
    static constexpr int kDestinationLegend = 1;  // ppChildReport2, printed by ppSubReport2

    // The whole report, without data sources and handlers.
    static std::unique_ptr<engine::ReportDefinition> build();

    static engine::Band pageHeader();
    static engine::Band detail();
    static engine::Band groupFooter();
    static engine::Band pageFooter();
};

} // namespace r01
