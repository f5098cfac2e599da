#include "outputs/outputfile.h"
#include "data/pgcancel.h"
#include "startup/rolepasswordsetting.h"
#include "host/cli/commands.h"
#include "host/cli/clisession.h"
#include "host/cli/messages.h"
#include "host/cli/standardoutput.h"
#include "host/cli/terminaltext.h"
#include "startup/programstartup.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <memory>

#include <unistd.h>
#include <QTextStream>

#include <cstdio>

namespace {

void printHelp(QTextStream &out)
{
    out << cli::Messages::tr("Usage: r01 COMMAND [OPTIONS]\n"
                             "       r01 --help | --version")
        << "\n\nR01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral:\n"
        << cli::Messages::tr("the daily pen-stage monitoring report, from the command line.") << "\n\n"
        << cli::Messages::tr("Commands:") << "\n";
    for (const cli::Command &command : cli::commands())
        out << "  " << command.usage << "\n      " << cli::Messages::tr(command.summary) << "\n";
    out << "\n"
        << cli::Messages::tr("Passwords are read from the environment (R01_PASSWORD, R01_ROLE_PASSWORD),\n"
                             "never from the command line. Without R01_ROLE_PASSWORD, the role password is the\n"
                             "line role_password=... of the file %1 beside this program, or of the\n"
                             "installation's (/etc/r01).")
               .arg(QLatin1String(startup::RolePasswordSetting::ConfigFileName))
        << "\n";
}

// The platform plug-in wants a private runtime folder; without XDG_RUNTIME_DIR it
// complains on standard error and makes one in the temporary folder. Make it quietly.
void ensureRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-r01-") + QString::number(getuid());
    if (QDir().mkpath(folder) && QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

// The PostgreSQL driver warns on standard error when it cannot free a statement of a
// session the server has ended; the command's own error line already says the session
// was lost, so that warning is not repeated (tst_r01endtoend backendTerminatedMidRun).
QtMessageHandler g_defaultMessageHandler = nullptr;

void dropLostSessionWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Unable to free statement")))
        return;
    g_defaultMessageHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    // Before anything opens a file: a closed standard output would otherwise hand its
    // number to the database file (tst_reportdata commandLine, rows-to-a-closed-output).
    cli::StandardOutput::holdClosedStandardStreams();
    outputs::OutputFile::removeTemporariesOnSignals();
    // Then a statement waiting on the server is cancelled before those clean-ups run.
    data::PgCancel::cancelOnSignals();
    g_defaultMessageHandler = qInstallMessageHandler(dropLostSessionWarnings);
    // Only the commands that draw pages need fonts and painting, and they draw for
    // files only: no screen. The others stay plain console programs.
    const bool drawsPages = argc > 1 && (qstrcmp(argv[1], "pdf") == 0 || qstrcmp(argv[1], "print") == 0);
    std::unique_ptr<QCoreApplication> app;
    if (drawsPages) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        ensureRuntimeFolder();
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The settings file beside the program, then the installation's (RolePasswordSetting).
    const startup::ProgramStartup started(QCoreApplication::applicationDirPath());
    QCoreApplication::setApplicationName(QStringLiteral("r01"));
    QCoreApplication::setApplicationVersion(QStringLiteral(R01_VERSION));
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        printHelp(err);
        return 2;
    }
    const QString name = args.takeFirst();
    const bool help = name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help");
    if (help || name == QLatin1String("--version")) {
        // Checked like every other output: help that did not arrive is a failure.
        return cli::runReportingErrors([&] {
            if (!args.isEmpty())
                throw cli::UsageError(cli::Messages::tr("%1 takes no arguments").arg(name).toStdString());
            cli::StandardOutput checked;
            if (help)
                printHelp(checked.stream());
            else
                checked.stream() << "r01 " << QCoreApplication::applicationVersion() << "\n";
            checked.finish();
            return 0;
        });
    }
    for (const cli::Command &command : cli::commands()) {
        if (name == QLatin1String(command.name))
            return command.run(args);
    }
    err << cli::Messages::tr("r01: unknown command \"%1\" (see r01 --help)").arg(cli::TerminalText::line(name)) << "\n";
    return 2;
}
