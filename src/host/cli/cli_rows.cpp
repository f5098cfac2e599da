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

// The run's rows under a header of the field names, each value as its field's kind says.
void writeRows(TableWriter &writer, const engine::MemoryTable &rows)
{
    const QList<r01::ReportField> &fields = r01::reportFields();
    QStringList header;
    for (const r01::ReportField &field : fields)
        header << field.name;
    writer.writeLine(header);

    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList line;
        for (const r01::ReportField &field : fields) {
            const data::Field value(field.name, rows.value(row, field.name), data::FieldType::Unknown);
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
}

} // namespace

int runRows(const QStringList &args)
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
            r01::R01Workbook::writeReport(run, output);
            out.stream() << TerminalText::line(output) << "\n";
            out.finish();
            return 0;
        }
        if (!run.hasRows()) // the header alone follows; a warning, not an error
            QTextStream(stderr) << ReportRun::noRowsWarning(parameters) << Qt::endl;
        TableWriter writer(out.stream(), format);
        writeRows(writer, run.rows());
        out.finish();
        return 0;
    });
}

} // namespace cli
