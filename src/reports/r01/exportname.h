#pragma once

#include "reports/r01/runparameters.h"

#include <QString>

namespace r01 {

// The name, without extension, that a run's exports and print job take:
// "R01 2026-12-15 linha 101" (the slaughter day, then the production line). The preview
// offers it for the workbook and the archival PDF, r01 print names its job with it, and
// r01 filename prints it for jobs that keep the files.
QString exportBaseName(const RunParameters &parameters);

} // namespace r01
