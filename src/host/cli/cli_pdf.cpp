// r01 pdf: runs the report as the dialog does (report rows, destinations staging,
// emission flag of the line's company) and writes every page to a PDF file.
#include "host/cli/cli_pdf.h"

#include "data/connection.h"
#include "engine/outputfile.h"
#include "host/cli/cli_reportrun.h"
#include "host/cli/cutwarnings.h"
#include "host/cli/standardoutput.h"
#include "reports/r01/r01report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <sys/stat.h>

namespace cli {

namespace {

QString defaultOutput()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = documents.isEmpty() ? QDir::homePath() : documents;
    if (!QDir().mkpath(folder)) // the user's own documents folder, made as a desktop would
        throw std::runtime_error(QStringLiteral("cannot create the folder %1").arg(folder).toStdString());
    return QDir(folder).filePath(QStringLiteral("Report.pdf"));
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat first;
    struct stat second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 && ::stat(QFile::encodeName(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The file the PDF goes to: checked before anything runs, so a bad name changes
// nothing. Writing over the SQLite database given as --server (or its journal) would
// destroy it, whatever name or link leads there.
QString outputPath(const Options &options)
{
    const QString name = QStringLiteral("output");
    if (options.has(name) && options.value(name).isEmpty())
        throw UsageError("--output takes a file name, not an empty text");
    const QString output = options.has(name) ? options.value(name) : defaultOutput();
    const QString target = engine::OutputFile::checkTarget(output);
    const QString server = options.value(QStringLiteral("server"));
    if (data::Connection::dialectOf(server) == data::Dialect::Sqlite) {
        for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            if (sameFile(target, server + suffix))
                throw UsageError(QStringLiteral("--output \"%1\" is the database file given as --server; choose another file").arg(output).toStdString());
        }
    }
    return target;
}

} // namespace

int runPdf(const QStringList &args)
{
    return runReportCommand([&] {
        const Options options(args, ReportRun::optionNames() + QStringList{QStringLiteral("output")});
        const r01::RunParameters parameters = ReportRun::parameters(options);
        const QString output = outputPath(options);

        CliSession session(options);
        r01::R01Report report(session.connection());
        // leaves the line current
        ReportRun::requireLine(report.data(), parameters.idLinhaProducao, options.value(QStringLiteral("line")));
        const qint64 company = report.data().Q_LinhaProducao().field(QStringLiteral("CODIGO_EMPRESA")).asInteger();
        report.prepare(parameters, company);
        const std::vector<engine::CutText> cuts = report.writePdf(output);
        QTextStream warnings(stderr);
        CutWarnings::write(cuts, warnings); // warnings only: the PDF is whole as laid out

        StandardOutput out;
        out.stream() << output << "\n";
        out.finish();
        return 0;
    });
}

} // namespace cli
