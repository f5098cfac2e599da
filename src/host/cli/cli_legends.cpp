// r01 legends: the report's two legends of one line and day. The destinations legend
// is read after the day's head counts have been staged, as a report run does. With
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

void writeLegend(TableWriter &writer, const QString &title, data::Query &legend)
{
    writer.writeLine({QStringLiteral("# ") + title});
    QStringList header;
    for (const data::Column &column : legend.columns())
        header << column.name.toUpper();
    writer.writeLine(header);
    for (int row = 0; row < legend.rowCount(); ++row) {
        QStringList line;
        for (const QVariant &value : legend.row(row))
            line << TableWriter::plain(value);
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
        r01::R01Data report(session.connection());
        ReportRun::requireLine(report, parameters.idLinhaProducao, options.value(QStringLiteral("line")));
        report.InsereLegendas(parameters);
        report.reopenLegends(parameters);

        StandardOutput out;
        if (workbook) {
            r01::R01Workbook::writeLegends(report, output);
            out.stream() << TerminalText::line(output) << "\n";
            out.finish();
            return 0;
        }
        TableWriter writer(out.stream(), format);
        writeLegend(writer, QStringLiteral("Habilitações"), report.qLegendaHabilitacoes());
        writer.writeLine({});
        writeLegend(writer, QStringLiteral("Motivos de Desclassificação"), report.Q_Legenda());
        out.finish();
        return 0;
    });
}

} // namespace cli
