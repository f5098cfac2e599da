#pragma once

#include "engine/memorytable.h"

#include <QImage>

namespace bench {

// A synthetic slaughter day for the R01 report: about 40 lots per 1,500 head, one to
// five rows (destinations) per lot, guide lists of one to seven ranges, a reasons
// text on every fifth lot; both legends; a company logo. The same head count always
// gives the same day.
struct SyntheticDay
{
    explicit SyntheticDay(int heads);

    engine::MemoryTable rows;
    engine::MemoryTable destinations;
    engine::MemoryTable reasons;
    QImage logo;
};

} // namespace bench
