#pragma once

#include "host/cli/options.h"

#include <QString>

#include <functional>

namespace cli {

// The file a command writes (--output FILE, or fallback() when the option is absent;
// without a fallback the option is required). Checked before anything runs, so a bad
// name changes nothing. Writing over the SQLite database given as --server (or its
// journal) would destroy it, whatever name or link leads there: that is refused.
QString outputPath(const Options &options, const std::function<QString()> &fallback = {});

// For the commands that print a table: true for --format xlsx, which writes a workbook
// to --output; tsv and csv go to standard output, so --output with them is a usage error.
bool workbookWanted(const Options &options);

} // namespace cli
