// r01 rows: the report's rows of one line and day, one line each, for a spreadsheet;
// or, with --format xlsx, the workbook of the rows and both legends.
#include "host/cli/cli_rows.h"

#include "host/cli/cli_outputpath.h"
#include "host/cli/cli_reportrun.h"
#include "host/cli/cli_tablewriter.h"
#include "host/cli/standardoutput.h"
#include "host/cli/terminaltext.h"
#include "reports/r01/r01statements.h"
#include "reports/r01/r01workbook.h"

#include <QTextStream>

namespace cli {

namespace {

// The rows as a run reads them, the legends after the day's staging, in one workbook.
int writeWorkbook(const Options &options, const r01::RunParameters &parameters)
{
    const QString output = outputPath(options);
    CliSession session(options);
    r01::R01Data report(session.connection());
    const r01::ProductionLine line = ReportRun::requireLine(report, parameters.idLinhaProducao, options.value(QStringLiteral("line")));
    report.run(parameters, line.company);
    report.reopenLegends(parameters);
    r01::R01Workbook::writeReport(report, output);

    StandardOutput out;
    out.stream() << TerminalText::line(output) << "\n";
    out.finish();
    return 0;
}

} // namespace

int runRows(const QStringList &args)
{
    return runReportCommand([&] {
        const Options options(args, ReportRun::optionNames() + QStringList{QStringLiteral("format"), QStringLiteral("output")});
        const r01::RunParameters parameters = ReportRun::parameters(options);
        if (workbookWanted(options))
            return writeWorkbook(options, parameters);
        const TableWriter::Format format = TableWriter::formatNamed(options, true);
        CliSession session(options);
        r01::R01Data report(session.connection());
        ReportRun::requireLine(report, parameters.idLinhaProducao, options.value(QStringLiteral("line")));
        report.openReport(parameters);
        if (report.Q_Relatorio().rowCount() == 0) // the header alone follows; a warning, not an error
            QTextStream(stderr) << ReportRun::noRowsWarning(parameters) << Qt::endl;

        StandardOutput out;
        TableWriter writer(out.stream(), format);
        const QList<r01::ReportField> &fields = r01::reportFields();
        QStringList header;
        for (const r01::ReportField &field : fields)
            header << field.name;
        writer.writeLine(header);

        data::Query &rows = report.Q_Relatorio();
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList line;
            for (const r01::ReportField &field : fields) {
                const data::Field value = rows.field(field.name);
                if (value.isNull())
                    line << QString();
                else if (field.kind == r01::FieldKind::DateTime)
                    line << TableWriter::dateTime(value.value());
                else if (field.kind == r01::FieldKind::Number)
                    line << TableWriter::number(value.asFloat());
                else if (field.kind == r01::FieldKind::Integer)
                    line << QString::number(value.asInteger());
                else
                    line << value.asString();
            }
            writer.writeLine(line);
        }
        out.finish();
        return 0;
    });
}

} // namespace cli
