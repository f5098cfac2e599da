// r01 print: runs the report as the dialog does and prints every page on a CUPS queue,
// the one named by --printer or the default destination, --copies times, with the
// dialog's print job; no window opens. The pages go to the queue as one PDF job, the
// file r01 pdf writes, so that a queue that refuses the job says why. A day
// without rows is not printed unless --print-empty asks for its page: a job run every
// morning keeps its paper for the days that have a report.
#include "host/cli/cli_print.h"

#include "host/cli/cli_reportrun.h"
#include "host/cli/cutwarnings.h"
#include "host/cli/messages.h"
#include "host/cli/standardoutput.h"
#include "host/cli/terminaltext.h"
#include "reports/r01/exportname.h"
#include "printing/cupsqueue.h"
#include "reports/r01/r01report.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>
#include <stdexcept>

namespace cli {

namespace {

constexpr int MostCopies = 999;
constexpr int LongestTimeoutSeconds = 3600;

// A number from 1 to most, or a usage error with that message.
int boundedNumber(const Options &options, const QString &name, int fallback, int most, const char *refusal)
{
    const QString text = options.value(name, QString::number(fallback));
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,4}$"));
    const int value = number.match(text).hasMatch() ? text.toInt() : 0;
    if (value < 1 || value > most)
        throw UsageError(Messages::tr(refusal).arg(most).arg(text).toStdString());
    return value;
}

int copiesOf(const Options &options)
{
    return boundedNumber(options, QStringLiteral("copies"), 1, MostCopies,
                         QT_TRANSLATE_NOOP("cli::Messages", "--copies takes a number of copies from 1 to %1, not \"%2\""));
}

int timeoutOf(const Options &options)
{
    return boundedNumber(options, QStringLiteral("timeout"), printing::CupsQueue::DefaultTimeoutSeconds, LongestTimeoutSeconds,
                         QT_TRANSLATE_NOOP("cli::Messages", "--timeout takes a number of seconds from 1 to %1, not \"%2\""));
}

} // namespace

int runPrint(const QStringList &args)
{
    return runReportCommand([&] {
        const Options options(args, ReportRun::optionNames() + QStringList{QStringLiteral("printer"), QStringLiteral("copies"), QStringLiteral("timeout")},
                              {QStringLiteral("print-empty")});
        const r01::RunParameters parameters = ReportRun::parameters(options);
        const int copies = copiesOf(options);
        const int timeoutSeconds = timeoutOf(options);
        // Before the database work: a queue that does not exist is said at once. An
        // empty --printer names no queue; it never stands for the default one.
        std::optional<QString> queueName;
        if (options.has(QStringLiteral("printer")))
            queueName = options.value(QStringLiteral("printer"));
        const printing::CupsQueue queue = printing::CupsQueue::find(queueName, timeoutSeconds);

        CliSession session(options);
        r01::R01Report report(session.connection());
        ReportRun::prepare(report, parameters, options);
        if (!report.run().hasRows() && !options.has(QStringLiteral("print-empty"))) {
            QTextStream(stderr) << Messages::tr("r01: nothing printed: the day has no record (--print-empty prints its page)") << Qt::endl;
            return 0;
        }

        QTemporaryDir spool;
        if (!spool.isValid())
            throw std::runtime_error(Messages::tr("cannot make a temporary folder for the print job: %1").arg(spool.errorString()).toStdString());
        const QString pdf = spool.filePath(QStringLiteral("job.pdf"));
        const std::vector<engine::CutText> cuts = report.writePdf(pdf);
        QTextStream warnings(stderr);
        CutWarnings::write(cuts, warnings); // warnings only: the pages print as laid out

        // Nothing of the job stays on the disk while it is handed over: the open file
        // keeps the pages, its folder goes now.
        QFile document(pdf);
        if (!document.open(QIODevice::ReadOnly))
            throw std::runtime_error(Messages::tr("cannot read the print job's file: %1").arg(document.errorString()).toStdString());
        spool.remove();
        const QString job = queue.submit(document, r01::exportBaseName(parameters), copies);
        StandardOutput out;
        out.stream() << TerminalText::line(job) << "\n";
        out.finish();
        return 0;
    });
}

} // namespace cli
