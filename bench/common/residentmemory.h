#pragma once

#include <QString>

namespace bench {

// Keeps the benchmark's memory, now and later, in RAM (mlockall): a machine that pages
// out memory it finds idle (proactive reclaim) would otherwise make some runs fault their
// pages back in while they are timed, and their figures move by a half between runs.
// Empty when it holds; otherwise why not (the figures are then still printed).
QString keepMemoryResident();

} // namespace bench
