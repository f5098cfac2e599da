// r01 filename: prints the name the preview gives a run's exports and r01 print its job
// ("R01 2026-12-15 linha 101"), so that a job which keeps the files names them alike
// without spelling the name itself. It reads --line and --date as the report commands do
// and needs no database.
#include "host/cli/cli_filename.h"

#include "host/cli/cli_reportrun.h"
#include "host/cli/options.h"
#include "host/cli/standardoutput.h"
#include "host/cli/terminaltext.h"
#include "reports/r01/exportname.h"

namespace cli {

int runFileName(const QStringList &args)
{
    return runReportingErrors([&] {
        const Options options(args, {QStringLiteral("line"), QStringLiteral("date")});
        const r01::RunParameters parameters = ReportRun::parameters(options);
        StandardOutput out;
        out.stream() << TerminalText::line(r01::exportBaseName(parameters)) << "\n";
        out.finish();
        return 0;
    });
}

} // namespace cli
