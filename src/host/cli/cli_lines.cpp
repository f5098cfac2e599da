// r01 lines: the production lines the user may choose, the current company's first.
#include "host/cli/cli_lines.h"

#include "host/cli/cli_reportrun.h"
#include "host/cli/cli_tablewriter.h"
#include "host/cli/clisession.h"
#include "reports/r01/r01data.h"

namespace cli {

int runLines(const QStringList &args)
{
    return runReportCommand([&] {
        const Options options(args, CliSession::optionNames() + QStringList{QStringLiteral("format")});
        const TableWriter::Format format = TableWriter::formatNamed(options.value(QStringLiteral("format")));
        CliSession session(options);
        r01::R01Data report(session.connection());
        report.openLines();
        QTextStream out(stdout);
        TableWriter writer(out, format);
        writer.writeLine({QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DESCRICAO")});
        data::Query &lines = report.Q_LinhaProducao();
        for (lines.first(); !lines.eof(); lines.next()) {
            writer.writeLine({TableWriter::number(lines.field(QStringLiteral("ID_LINHA_PRODUCAO")).asFloat()),
                              TableWriter::number(lines.field(QStringLiteral("CODIGO_EMPRESA")).asFloat()),
                              lines.field(QStringLiteral("DESCRICAO")).asString()});
        }
        return 0;
    });
}

} // namespace cli
