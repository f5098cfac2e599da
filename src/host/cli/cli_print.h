#pragma once

#include <QStringList>

namespace cli {

// r01 print: the whole report of a line and day, printed on a CUPS queue without a window.
int runPrint(const QStringList &args);

} // namespace cli
