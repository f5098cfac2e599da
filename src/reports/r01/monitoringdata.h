#pragma once

#include "engine/memorytable.h"

#include <QImage>

namespace r01 {

// What the pages of one run of report R01 print, all of it read before they are composed:
// the report rows, the two legends (the run's own tables, R01Run, shared and not copied),
// the company logo and what the run shows.
struct MonitoringData
{
    engine::MemoryTable rows;              // ppBDEPipeline1
    engine::MemoryTable destinationLegend; // ppBDEPipeline3, printed by ppSubReport2
    engine::MemoryTable reasonsLegend;     // ppBDEPipeline2, printed by ppSubReport1
    QImage logo;                           // ppImage1; a null image leaves the box empty
    bool showEmissionDate = false;         // ppLabel3 and ppSystemVariable1 in every page footer
    bool showReasonsLegend = false;        // ppSubReport1
    // A day without rows: the one row of the empty day's page (Layout::buildEmptyDay),
    // its page header's and footer's fields and the notice that there is no record.
    engine::MemoryTable noRecord;
};

} // namespace r01
