#pragma once

#include "engine/reportdefinition.h"

#include <memory>

namespace r01 {

// The end of report R01: the summary band with the grand totals and the subreports of
// the two legends, and the legends' child reports (title, one row per record, total).
class SummaryLayout
{
public:
    static engine::Band summary();
    static std::unique_ptr<engine::ReportDefinition> destinationLegend(); // ppChildReport2
    static std::unique_ptr<engine::ReportDefinition> reasonsLegend();     // ppChildReport1
};

} // namespace r01
