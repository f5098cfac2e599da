#pragma once

#include <QStringList>

namespace cli {

// r01 rows --server S --line ID --date DD/MM/YYYY [--gta faixa|toda] [--format tsv|csv]
//          [--user U] [--company N]
int runRows(const QStringList &args);

} // namespace cli
