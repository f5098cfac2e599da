// r01 legends: the report's two legends of one line and day, as a report run reads them
// (the destinations legend after the day's head counts have been staged). With
// --format xlsx both go to the sheet "Legendas" of a workbook.
#include "host/cli/cli_legends.h"

#include "host/cli/cli_outputpath.h"
#include "host/cli/cli_reportrun.h"
#include "host/cli/cli_tablewriter.h"
#include "host/cli/standardoutput.h"
#include "host/cli/terminaltext.h"
#include "reports/r01/r01workbook.h"

namespace cli {

namespace {

void writeLegend(TableWriter &writer, const QString &title, const engine::MemoryTable &legend)
{
    writer.writeLine({QStringLiteral("# ") + title});
    const QStringList fields = legend.fields();
    QStringList header;
    for (const QString &field : fields)
        header << field.toUpper();
    writer.writeLine(header);
    for (int row = 0; row < legend.rowCount(); ++row) {
        QStringList line;
        for (const QString &field : fields)
            line << TableWriter::plain(legend.value(row, field));
        writer.writeLine(line);
    }
}

} // namespace

int runLegends(const QStringList &args)
{
    return runReportCommand([&] {
        const Options options(args, ReportRun::optionNames() + QStringList{QStringLiteral("format"), QStringLiteral("output")});
        const r01::RunParameters parameters = ReportRun::parameters(options);
        const bool workbook = workbookWanted(options);
        const TableWriter::Format format = workbook ? TableWriter::Format::Tsv : TableWriter::formatNamed(options, true);
        const QString output = workbook ? outputPath(options) : QString();
        CliSession session(options);
        r01::R01Data data(session.connection());
        const r01::R01Run run = ReportRun::read(data, parameters, options);

        StandardOutput out;
        if (workbook) {
            r01::R01Workbook::writeLegends(run, output);
            out.stream() << TerminalText::line(output) << "\n";
            out.finish();
            return 0;
        }
        TableWriter writer(out.stream(), format);
        writeLegend(writer, QStringLiteral("Habilitações"), run.destinationLegend());
        writer.writeLine({});
        writeLegend(writer, QStringLiteral("Motivos de Desclassificação"), run.reasonsLegend());
        out.finish();
        return 0;
    });
}

} // namespace cli
