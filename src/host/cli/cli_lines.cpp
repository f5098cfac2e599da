// r01 lines: the production lines the user may choose, the current company's first.
#include "host/cli/cli_lines.h"

#include "host/cli/cli_reportrun.h"
#include "host/cli/cli_tablewriter.h"
#include "host/cli/clisession.h"
#include "host/cli/messages.h"
#include "host/cli/standardoutput.h"
#include "host/cli/terminaltext.h"
#include "reports/r01/r01data.h"

namespace cli {

// Writes the lines as a table with a header row and returns 0 even when the list is empty, so a
// caller tells "no lines" apart from a failure only by the warning on standard error.
int runLines(const QStringList &args)
{
    return runReportCommand([&] {
        const Options options(args, CliSession::optionNames() + QStringList{QStringLiteral("format")});
        const TableWriter::Format format = TableWriter::formatNamed(options, false);
        CliSession session(options);
        r01::R01Data report(session.connection());
        const QList<r01::ProductionLine> lines = report.lines();
        StandardOutput out;
        TableWriter writer(out.stream(), format);
        // The header names the columns in the order each row below writes them: id, company,
        // description.
        writer.writeLine({QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DESCRICAO")});
        for (const r01::ProductionLine &line : lines)
            writer.writeLine({QString::number(line.id), QString::number(line.company), line.description});
        // The output is finished before the warning is written, so the table on standard output is
        // complete even when the warning follows.
        out.finish();
        if (lines.isEmpty()) // an empty list is an answer, but one worth a word
            QTextStream(stderr) << Messages::tr("r01: no production line is open to user %1").arg(TerminalText::line(CliSession::userName(session.connection()))) << "\n";
        return 0;
    });
}

} // namespace cli
