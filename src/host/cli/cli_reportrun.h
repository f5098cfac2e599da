#pragma once

#include "host/cli/clisession.h"
#include "reports/r01/r01data.h"

#include <QStringList>

namespace r01 {
class R01Report;
}

namespace cli {

// What the report commands share: the session options, --line, --date and --gta, and
// the check that the line is one the user may choose.
struct ReportRun
{
    static QStringList optionNames();

    // Years a slaughter date may have; any other is as impossible as 31/02.
    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 9999;

    // Reads --line, --date (DD/MM/YYYY, years FirstYear to LastYear) and --gta (faixa
    // or toda); bad values are usage errors, but a --line number that no line can have
    // (a fraction, more than ten digits) fails as a line the user may not choose does.
    static r01::RunParameters parameters(const Options &options);

    // The line of that key from the line list; fails with a clear message, quoting the
    // line as the user typed it, when the line is not in it.
    static r01::ProductionLine requireLine(r01::R01Data &report, qint64 idLinhaProducao, const QString &typed);

    // The run of the options' line and day, read once after the line is checked; every
    // report command takes all it writes from it.
    static r01::R01Run read(r01::R01Data &data, const r01::RunParameters &parameters, const Options &options);

    // The run of a command that draws pages (pdf, print), read into the report: for a day
    // without rows (the page that says so, as the dialog shows it) one warning on standard
    // error.
    static const r01::R01Run &prepare(r01::R01Report &report, const r01::RunParameters &parameters, const Options &options);

    // The warning line for a line and day without rows: "r01: aviso: nenhum registro ...".
    static QString noRowsWarning(const r01::RunParameters &parameters);
};

// runReportingErrors() for the report commands: a database's message that spans several
// lines (libpq's connection errors do) is written on one.
int runReportCommand(const std::function<int()> &body);

} // namespace cli
