// r01 pdf: runs the report as the dialog does (report rows, destinations staging,
// emission flag of the line's company) and writes every page to a PDF file, plain or,
// with --pdfa, archival (PDF/A-1b with the run's facts in its metadata). On a terminal,
// a long run shows how far it is on standard error.
#include "host/cli/cli_pdf.h"

#include "outputs/documentsfolder.h"
#include "host/cli/cli_outputpath.h"
#include "host/cli/cli_reportrun.h"
#include "host/cli/cutwarnings.h"
#include "host/cli/progressline.h"
#include "host/cli/standardoutput.h"
#include "host/cli/terminaltext.h"
#include "reports/r01/r01report.h"

#include <QDir>
#include <QTextStream>

namespace cli {

namespace {

QString defaultOutput()
{
    return QDir(outputs::documentsFolder()).filePath(QStringLiteral("Report.pdf"));
}

} // namespace

int runPdf(const QStringList &args)
{
    return runReportCommand([&] {
        ProgressLine progress; // counts the whole command's time
        const Options options(args, ReportRun::optionNames() + QStringList{QStringLiteral("output")}, {QStringLiteral("pdfa")});
        const r01::RunParameters parameters = ReportRun::parameters(options);
        const QString output = outputPath(options, defaultOutput);

        CliSession session(options);
        r01::R01Report report(session.connection());
        ReportRun::prepare(report, parameters, options);
        r01::R01Report::PdfOutput how;
        how.archival = options.has(QStringLiteral("pdfa"));
        if (progress.active()) {
            how.progress.composed = [&progress](int pages) { progress.composed(pages); };
            how.progress.written = [&progress](int pages, int total) { progress.written(pages, total); };
        }
        const std::vector<engine::CutText> cuts = report.writePdf(output, how);
        QTextStream warnings(stderr);
        CutWarnings::write(cuts, warnings); // warnings only: the PDF is whole as laid out

        StandardOutput out;
        out.stream() << TerminalText::line(output) << "\n";
        out.finish();
        return 0;
    });
}

} // namespace cli
