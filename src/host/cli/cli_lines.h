#pragma once

#include <QStringList>

namespace cli {

// r01 lines --server S [--user U] [--company N] [--format tsv|csv]
int runLines(const QStringList &args);

} // namespace cli
