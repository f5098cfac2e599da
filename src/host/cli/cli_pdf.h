#pragma once

#include <QStringList>

namespace cli {

// r01 pdf: the whole report of a line and day, written as a PDF file.
int runPdf(const QStringList &args);

} // namespace cli
