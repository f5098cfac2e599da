#pragma once

#include "host/cli/clisession.h"
#include "reports/r01/r01data.h"

#include <QStringList>

namespace cli {

// What the report commands share: the session options, --line, --date and --gta, and
// the check that the line is one the user may choose.
struct ReportRun
{
    static QStringList optionNames();

    // Reads --line, --date (DD/MM/YYYY) and --gta (faixa or toda); bad values are usage
    // errors.
    static r01::RunParameters parameters(const Options &options);

    // Opens the line list and fails with a clear message when the line is not in it.
    static void requireLine(r01::R01Data &report, double idLinhaProducao);
};

// runReportingErrors() for the report commands: a database's message that spans several
// lines (libpq's connection errors do) is written on one.
int runReportCommand(const std::function<int()> &body);

} // namespace cli
