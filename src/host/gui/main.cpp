// r01-host: stands in for the suite's host program. It loads the plug-in at run time,
// connects it (DBSyncXE), chooses the company (SetEmpresa), opens the report from its
// window and releases the plug-in (LibExit) before unloading it.

#include "data/connection.h"
#include "host/gui/hostwindow.h"
#include "host/loader/pluginlibrary.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QInputDialog>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("r01-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loads the R01 plug-in and opens its report.\n"
                                                    "The password comes from R01_PASSWORD or a prompt, never from the command line."));
    parser.addHelpOption();
    const QCommandLineOption serverOption(QStringLiteral("server"), QStringLiteral("SQLite file or PostgreSQL URI."), QStringLiteral("server"));
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("Database user."), QStringLiteral("user"));
    const QCommandLineOption companyOption(QStringLiteral("company"), QStringLiteral("Default company code."), QStringLiteral("code"));
    const QCommandLineOption pluginOption(QStringLiteral("plugin"), QStringLiteral("Path of the plug-in library."), QStringLiteral("path"),
                                          QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("libr01plugin.so")));
    const QCommandLineOption modalOption(QStringLiteral("open-modal"), QStringLiteral("Open the report modally at start and quit when it closes."));
    parser.addOptions({serverOption, userOption, companyOption, pluginOption, modalOption});
    parser.process(app);

    const QString server = parser.value(serverOption);
    const QString user = parser.value(userOption);
    const QString company = parser.value(companyOption);
    QString password = qEnvironmentVariable("R01_PASSWORD");
    if (password.isEmpty() && !user.isEmpty() && data::Connection::dialectOf(server) == data::Dialect::Postgres) {
        bool ok = false;
        password = QInputDialog::getText(nullptr, QStringLiteral("R01"), QStringLiteral("Senha de %1:").arg(user), QLineEdit::Password, {}, &ok);
        if (!ok)
            return 1;
    }

    try {
        host::PluginLibrary plugin(parser.value(pluginOption));
        try {
            plugin.dbSyncXE(host::PluginLibrary::parameterText(server, user, password, company));
            password.fill(QLatin1Char(' '));
            if (!company.isEmpty())
                plugin.setEmpresa(company.toDouble());
        } catch (const std::exception &error) {
            QMessageBox::critical(nullptr, QStringLiteral("R01"), QString::fromUtf8(error.what()));
        }
        if (parser.isSet(modalOption)) {
            plugin.openReport(1);
            plugin.libExit();
            return 0;
        }
        host::HostWindow window(plugin, server, user, company.toDouble());
        window.show();
        const int code = app.exec();
        plugin.libExit();
        return code;
    } catch (const std::exception &error) {
        QMessageBox::critical(nullptr, QStringLiteral("R01"), QString::fromUtf8(error.what()));
        return 1;
    }
}
