#pragma once

#include <QStringList>

namespace cli {

// r01 legends --server S --line ID --date DD/MM/YYYY [--gta faixa|toda] [--format tsv|csv]
//             [--user U] [--company N]
int runLegends(const QStringList &args);

} // namespace cli
