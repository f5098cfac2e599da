// r01-host: stands in for the suite's host program. It loads the plug-in at run time,
// connects it (DBSyncXE), chooses the company (SetEmpresa), opens the report from its
// window and releases the plug-in (LibExit) before unloading it.

#include "data/companycode.h"
#include "data/connection.h"
#include "data/qtportuguese.h"
#include "host/gui/hostwindow.h"
#include "host/loader/pluginlibrary.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// The options and their help, in the suite's language.
struct Options
{
    QCommandLineOption server{QStringLiteral("server"), QStringLiteral("Arquivo SQLite ou URI do servidor PostgreSQL."), QStringLiteral("servidor")};
    QCommandLineOption user{QStringLiteral("user"), QStringLiteral("Usuário do banco de dados."), QStringLiteral("usuário")};
    QCommandLineOption company{QStringLiteral("company"), QStringLiteral("Código da empresa padrão."), QStringLiteral("código")};
    QCommandLineOption plugin{QStringLiteral("plugin"), QStringLiteral("Caminho da biblioteca do plug-in (padrão: libr01plugin.so ao lado do programa)."),
                              QStringLiteral("caminho")};
    QCommandLineOption modal{QStringLiteral("open-modal"), QStringLiteral("Abre o relatório modal ao iniciar e encerra quando ele fecha.")};

    void addTo(QCommandLineParser &parser) const
    {
        parser.setApplicationDescription(QStringLiteral("Carrega o plug-in R01 e abre o seu relatório.\n"
                                                        "A senha vem de R01_PASSWORD ou de uma pergunta, nunca da linha de comando."));
        parser.addHelpOption();
        parser.addOptions({server, user, company, plugin, modal});
    }
};

// --help is answered on the terminal, before any window system is needed (so it works
// without a display); every other option waits for the application object, which takes
// Qt's own options off the command line first.
void answerHelp(int argc, char *argv[])
{
    bool asked = false;
    for (int i = 1; i < argc; ++i)
        asked = asked || qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0 || qstrcmp(argv[i], "-?") == 0;
    if (!asked)
        return;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("r01-host"));
    const data::QtPortuguese portuguese;
    QCommandLineParser parser;
    const Options options;
    options.addTo(parser);
    parser.showHelp(0); // exits
}

} // namespace

int main(int argc, char *argv[])
{
    answerHelp(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("r01-host"));
    const data::QtPortuguese portuguese; // Qt's own dialogs and the calendar in Portuguese

    QCommandLineParser parser;
    const Options options;
    options.addTo(parser);
    parser.process(app);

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
        password = QInputDialog::getText(nullptr, QStringLiteral("R01"), QStringLiteral("Senha de %1:").arg(user), QLineEdit::Password, {}, &ok);
        if (!ok)
            return 1;
    }
    const QString pluginPath = parser.isSet(options.plugin) ? parser.value(options.plugin)
                                                            : QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("libr01plugin.so"));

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
        QMessageBox::critical(nullptr, QStringLiteral("R01"), QString::fromUtf8(error.what()));
        return 1;
    }
}
