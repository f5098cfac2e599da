// r01 pdf: runs the report as the dialog does (report rows, destinations staging,
// emission flag of the line's company) and writes every page to a PDF file.
#include "host/cli/cli_pdf.h"

#include "host/cli/cli_reportrun.h"
#include "reports/r01/r01report.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace cli {

namespace {

QString defaultOutput()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(QStringLiteral("Report.pdf"));
}

} // namespace

int runPdf(const QStringList &args)
{
    return runReportCommand([&] {
        const Options options(args, ReportRun::optionNames() + QStringList{QStringLiteral("output")});
        const r01::RunParameters parameters = ReportRun::parameters(options);
        const QString output = QFileInfo(options.value(QStringLiteral("output"), defaultOutput())).absoluteFilePath();
        if (!QDir().mkpath(QFileInfo(output).absolutePath()))
            throw std::runtime_error(QStringLiteral("cannot create the folder of %1").arg(output).toStdString());

        CliSession session(options);
        r01::R01Report report(session.connection());
        ReportRun::requireLine(report.data(), parameters.idLinhaProducao); // leaves the line current
        const double company = report.data().Q_LinhaProducao().field(QStringLiteral("CODIGO_EMPRESA")).asFloat();
        report.setDeviceType(QLatin1String(r01::R01Report::PrinterDevice));
        report.prepare(parameters, company);
        report.writePdf(output);

        QTextStream(stdout) << output << "\n";
        return 0;
    });
}

} // namespace cli
