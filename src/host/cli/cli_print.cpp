// r01 print: runs the report as the dialog does and prints every page on a CUPS queue,
// the one named by --printer or the default destination, --copies times, with the
// dialog's print job; no window opens. The pages go to the queue as one PDF job, as Qt's
// own printing hands them to CUPS, so that a queue that refuses the job says why.
#include "host/cli/cli_print.h"

#include "engine/composedreport.h"
#include "outputs/printjob.h"
#include "host/cli/cli_reportrun.h"
#include "host/cli/cupsqueue.h"
#include "host/cli/cutwarnings.h"
#include "host/cli/messages.h"
#include "host/cli/standardoutput.h"
#include "host/cli/terminaltext.h"
#include "reports/r01/r01report.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <stdexcept>

namespace cli {

namespace {

constexpr int MostCopies = 999;

int copiesOf(const Options &options)
{
    const QString text = options.value(QStringLiteral("copies"), QStringLiteral("1"));
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,3}$"));
    const int copies = number.match(text).hasMatch() ? text.toInt() : 0;
    if (copies < 1 || copies > MostCopies)
        throw UsageError(Messages::tr("--copies takes a number of copies from 1 to %1, not \"%2\"").arg(MostCopies).arg(text).toStdString());
    return copies;
}

// The job's name on the queue, as the preview names its exports.
QString jobTitle(const r01::RunParameters &parameters)
{
    return QStringLiteral("R01 %1 linha %2").arg(parameters.dataAbate.toString(QStringLiteral("yyyy-MM-dd"))).arg(parameters.idLinhaProducao);
}

} // namespace

int runPrint(const QStringList &args)
{
    return runReportCommand([&] {
        const Options options(args, ReportRun::optionNames() + QStringList{QStringLiteral("printer"), QStringLiteral("copies")});
        const r01::RunParameters parameters = ReportRun::parameters(options);
        const int copies = copiesOf(options);
        // Before the database work: a queue that does not exist is said at once.
        const CupsQueue queue = CupsQueue::find(options.value(QStringLiteral("printer")));

        CliSession session(options);
        r01::R01Report report(session.connection());
        ReportRun::prepare(report, parameters, options);

        const std::unique_ptr<engine::ComposedReport> run = report.createRun();
        run->composeAll();
        QTemporaryDir spool;
        if (!spool.isValid())
            throw std::runtime_error(Messages::tr("cannot make a temporary folder for the print job: %1").arg(spool.errorString()).toStdString());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(spool.filePath(QStringLiteral("job.pdf")));
        const QString title = jobTitle(parameters);
        printer.setDocName(title);
        outputs::PrintJob::print(*run, printer);
        QTextStream warnings(stderr);
        CutWarnings::write(run->cutTexts(), warnings); // warnings only: the pages print as laid out

        const QString job = queue.submit(printer.outputFileName(), title, copies);
        StandardOutput out;
        out.stream() << TerminalText::line(job) << "\n";
        out.finish();
        return 0;
    });
}

} // namespace cli
