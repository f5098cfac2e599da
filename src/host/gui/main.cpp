// r01-host: stands in for the suite's host program. It loads the plug-in at run time,
// connects it (DBSyncXE), chooses the company (SetEmpresa), opens the report from its
// window and releases the plug-in (LibExit) before unloading it.

#include "data/companycode.h"
#include "data/connection.h"
#include "startup/installedfolder.h"
#include "startup/portuguesetexts.h"
#include "host/gui/hostwindow.h"
#include "host/loader/messages.h"
#include "host/loader/pluginlibrary.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QTextStream>

#include <vector>

namespace {

// The options and their help, in the suite's language.
struct Options
{
    QCommandLineOption server{QStringLiteral("server"), host::Messages::tr("SQLite file or URI of the PostgreSQL server."), host::Messages::tr("server")};
    QCommandLineOption user{QStringLiteral("user"), host::Messages::tr("Database user."), host::Messages::tr("user")};
    QCommandLineOption company{QStringLiteral("company"), host::Messages::tr("Code of the default company."), host::Messages::tr("code")};
    QCommandLineOption plugin{QStringLiteral("plugin"), host::Messages::tr("Path of the plug-in library (default: libr01plugin.so beside the program, or the installed one)."),
                              host::Messages::tr("path")};
    QCommandLineOption modal{QStringLiteral("open-modal"), host::Messages::tr("Opens the report modally at start and ends when it closes.")};

    void addTo(QCommandLineParser &parser) const
    {
        parser.setApplicationDescription(host::Messages::tr("Loads the R01 plug-in and opens its report.\n"
                                                           "The password comes from R01_PASSWORD or from a question, never from the command line."));
        parser.addHelpOption();
        parser.addOptions({server, user, company, plugin, modal});
    }
};

// The command line split in two: the host's own options, taken off before the application
// object sees the rest; Qt would read "--plugin FILE" as its own "-plugin" and load the
// default library (tst_programs hostTakesItsOwnOptions).
struct SplitArguments
{
    QStringList own;
    std::vector<char *> qt; // argv for the application object: the program and Qt's options
    int qtCount = 0;
};

SplitArguments splitArguments(int argc, char *argv[])
{
    static const QStringList withValue{QStringLiteral("--server"), QStringLiteral("--user"), QStringLiteral("--company"), QStringLiteral("--plugin")};
    static const QStringList flags{QStringLiteral("--open-modal"), QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("-?"),
                                   QStringLiteral("--help-all")};
    SplitArguments split;
    split.qt.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (flags.contains(argument)) {
            split.own << argument;
        } else if (withValue.contains(argument.section(QLatin1Char('='), 0, 0))) {
            split.own << argument;
            if (!argument.contains(QLatin1Char('=')) && i + 1 < argc)
                split.own << QString::fromLocal8Bit(argv[++i]);
        } else {
            split.qt.push_back(argv[i]);
        }
    }
    split.qtCount = int(split.qt.size());
    split.qt.push_back(nullptr);
    return split;
}

// --help is answered on the terminal, before any window system is needed (so it works
// without a display).
void answerHelp(SplitArguments &arguments)
{
    const QStringList &own = arguments.own;
    if (!own.contains(QStringLiteral("--help")) && !own.contains(QStringLiteral("-h")) && !own.contains(QStringLiteral("-?")))
        return;
    QCoreApplication app(arguments.qtCount, arguments.qt.data());
    QCoreApplication::setApplicationName(QStringLiteral("r01-host"));
    const startup::PortugueseTexts portuguese;
    QCommandLineParser parser;
    const Options options;
    options.addTo(parser);
    parser.showHelp(0); // exits
}

// A failure before the window opens: on the terminal, then in a message box.
int failAtStart(const QString &message)
{
    QTextStream(stderr) << "r01-host: " << message << Qt::endl;
    QMessageBox::critical(nullptr, QStringLiteral("R01"), message);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    SplitArguments arguments = splitArguments(argc, argv);
    answerHelp(arguments);
    // --help-all lists Qt's window-system options too, which only a GUI application
    // object knows: without a display it gets one that needs none.
    if (arguments.own.contains(QStringLiteral("--help-all")) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(arguments.qtCount, arguments.qt.data());
    QApplication::setApplicationName(QStringLiteral("r01-host"));
    const startup::PortugueseTexts portuguese; // Qt's own dialogs and the calendar in Portuguese

    QCommandLineParser parser;
    const Options options;
    options.addTo(parser);
    // Whatever Qt left over is checked too: an unknown option is refused, not ignored.
    parser.process(QStringList{QApplication::arguments().value(0)} + arguments.own + QApplication::arguments().mid(1));

    const QString server = parser.value(options.server);
    const QString user = parser.value(options.user);
    const QString company = parser.value(options.company);
    // The host hands SetEmpresa the code as a double, as the suite's host does; the
    // plug-in refuses one that is no company code, and the window then shows 0, the
    // company the session starts from for such a default.
    const double companyCode = company.toDouble();
    QString password = qEnvironmentVariable("R01_PASSWORD");
    if (password.isEmpty() && !user.isEmpty() && data::Connection::dialectOf(server) == data::Dialect::Postgres) {
        bool ok = false;
        password = QInputDialog::getText(nullptr, QStringLiteral("R01"), host::Messages::tr("Password of %1:").arg(user), QLineEdit::Password, {}, &ok);
        if (!ok)
            return 1;
    }
    const QString pluginFile = QStringLiteral("libr01plugin.so");
    const QString pluginPath = parser.isSet(options.plugin)
        ? parser.value(options.plugin)
        : QDir(startup::installedFolder(QApplication::applicationDirPath(), pluginFile, QStringLiteral(R01_PLUGIN_FROM_PROGRAM))).filePath(pluginFile);

    if (!QFileInfo(pluginPath).isFile())
        return failAtStart(host::Messages::tr("The plug-in file %1 does not exist.").arg(QDir::toNativeSeparators(pluginPath)));

    try {
        host::PluginLibrary plugin(pluginPath);
        try {
            plugin.dbSyncXE(host::PluginLibrary::parameterText(server, user, password, company));
            password.fill(QLatin1Char(' '));
            if (!company.isEmpty())
                plugin.setEmpresa(companyCode);
        } catch (const std::exception &error) {
            QMessageBox::critical(nullptr, QStringLiteral("R01"), QString::fromUtf8(error.what()));
        }
        if (parser.isSet(options.modal)) {
            plugin.openReport(1);
            plugin.libExit();
            return 0;
        }
        host::HostWindow window(plugin, server, user, data::CompanyCode::fromDouble(companyCode).value_or(0));
        window.show();
        const int code = app.exec();
        plugin.libExit();
        return code;
    } catch (const std::exception &error) {
        return failAtStart(QString::fromUtf8(error.what()));
    }
}
