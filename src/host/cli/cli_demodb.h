#pragma once

#include <QStringList>

namespace cli {

// r01 demo-db --server TARGET [--seed N] [--head N] [--days N] [--replace]
int runDemoDb(const QStringList &args);

} // namespace cli
