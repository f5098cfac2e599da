#pragma once

#include <QStringList>

namespace cli {

// r01 filename: the name, without extension, that the exports of a line and day take.
int runFileName(const QStringList &args);

} // namespace cli
