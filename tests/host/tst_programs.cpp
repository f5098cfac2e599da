// The programs as a user starts them: r01-host's help in Portuguese without a display and
// under the C locale, and r01 finding the role password in the settings file beside it.
#include "data/rolepassword.h"
#include "support/hostdbfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString buildDir()
{
    return qEnvironmentVariable("R01_BUILD_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

// Only what a user's shell would hold: no display, no R01_* variable, the C locale.
QProcessEnvironment plainEnvironment(const QString &home)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    return environment;
}

struct Run
{
    int exitCode = -1;
    QString out, err;
};

Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestPrograms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt's own help texts come from its pt-BR translations, the program's own are
    // Portuguese, and every option is listed; no display is needed for it.
    void hostHelpIsPortugueseWithoutADisplay()
    {
        QTemporaryDir home;
        const Run help = run(QDir(buildDir()).filePath(QStringLiteral("r01-host")), {QStringLiteral("--help")}, plainEnvironment(home.path()));
        QVERIFY2(help.exitCode == 0, qPrintable(help.err));
        QVERIFY2(help.out.contains(QStringLiteral("Mostra a ajuda")), qPrintable(help.out)); // Qt's "Displays help ..."
        QVERIFY2(help.out.contains(QStringLiteral("Usuário do banco de dados.")), qPrintable(help.out));
        for (const char *option : {"--server", "--user", "--company", "--plugin", "--open-modal"})
            QVERIFY2(help.out.contains(QLatin1String(option)), option);
    }

    // --help-all adds Qt's own options (-platform and the rest), also without a display.
    void hostHelpAllWithoutADisplay()
    {
        QTemporaryDir home;
        const Run help = run(QDir(buildDir()).filePath(QStringLiteral("r01-host")), {QStringLiteral("--help-all")}, plainEnvironment(home.path()));
        QVERIFY2(help.exitCode == 0, qPrintable(help.err));
        QVERIFY2(help.out.contains(QStringLiteral("-platform")), qPrintable(help.out));
        QVERIFY2(help.out.contains(QStringLiteral("--plugin")), qPrintable(help.out));
    }

    void hostTakesItsOwnOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message"); // on standard error before the message box
        const QString missing = QStringLiteral("/nonexistent/libr01plugin.so");
        const QString notALibrary = QDir(buildDir()).filePath(QStringLiteral("CMakeCache.txt"));
        QTest::newRow("plugin-then-file") << QStringList{QStringLiteral("--plugin"), missing} << QStringLiteral("O arquivo do plug-in %1 não existe.").arg(missing);
        QTest::newRow("plugin-equals-file") << QStringList{QStringLiteral("--plugin=") + missing}
                                            << QStringLiteral("O arquivo do plug-in %1 não existe.").arg(missing);
        QTest::newRow("file-that-is-no-library") << QStringList{QStringLiteral("--plugin"), notALibrary}
                                                 << QStringLiteral("Não foi possível carregar o plug-in %1").arg(notALibrary);
    }

    // "--plugin FILE" is the host's, never Qt's "-plugin": a file that is missing or no
    // library is named, and the default library is not loaded in its place.
    void hostTakesItsOwnOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir home;
        QProcessEnvironment environment = plainEnvironment(home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess host;
        host.setProcessEnvironment(environment);
        host.setReadChannel(QProcess::StandardError); // what waitForReadyRead waits for
        host.start(QDir(buildDir()).filePath(QStringLiteral("r01-host")),
                   arguments + QStringList{QStringLiteral("--server"), home.filePath(QStringLiteral("none.sqlite")), QStringLiteral("--user"), QStringLiteral("r01_demo")});
        QVERIFY(host.waitForStarted(60000));
        QString err;
        // The message box that follows waits for a click: the line on standard error is
        // what is checked, then the program is ended.
        const auto lineCame = [&err] { return err.section(QStringLiteral("r01-host: "), 1).contains(QLatin1Char('\n')); };
        while (!lineCame() && host.state() == QProcess::Running && host.waitForReadyRead(60000))
            err += QString::fromUtf8(host.readAllStandardError());
        err += QString::fromUtf8(host.readAllStandardError());
        if (host.state() == QProcess::Running) {
            host.kill();
            host.waitForFinished(60000);
        }
        QVERIFY2(err.contains(QStringLiteral("r01-host: ") + message), qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral("No such plugin")), qPrintable(err));
    }

    void roleSettingBesideTheProgram_data()
    {
        QTest::addColumn<QString>("fileLine"); // the settings file's line; empty: no file
        QTest::addColumn<QString>("environment"); // R01_ROLE_PASSWORD; empty: unset
        QTest::addColumn<bool>("connects");
        const QString right = QStringLiteral("role_password=") + hostdbtest::RolePassword;
        QTest::newRow("file-beside-the-program-gives-the-password") << right << QString() << true;
        QTest::newRow("environment-wins-over-the-file") << QStringLiteral("role_password=WRONG") << hostdbtest::RolePassword << true;
        QTest::newRow("a-wrong-environment-value-wins-too") << right << QStringLiteral("WRONG") << false;
        QTest::newRow("neither-gives-no-role") << QString() << QString() << false;
    }

    // r01, copied into a folder of its own as an installation would place it, reads
    // r01plugin.conf beside it (SQLite: the role guard checks the password).
    void roleSettingBesideTheProgram()
    {
        QFETCH(QString, fileLine);
        QFETCH(QString, environment);
        QFETCH(bool, connects);
        QTemporaryDir dir;
        QString database;
        hostdbtest::installedDatabase(data::Dialect::Sqlite, QStringLiteral("programs"), dir, &database)->close();
        const QString installed = dir.filePath(QStringLiteral("r01"));
        QVERIFY(QFile::copy(QDir(buildDir()).filePath(QStringLiteral("r01")), installed));
        if (!fileLine.isEmpty()) {
            QFile conf(dir.filePath(QLatin1String(data::RolePassword::ConfigFileName)));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            QVERIFY(conf.write(("# settings\n" + fileLine + "\n").toUtf8()) > 0);
            conf.close();
        }
        QProcessEnvironment env = plainEnvironment(dir.path());
        if (!environment.isEmpty())
            env.insert(QLatin1String(data::RolePassword::EnvironmentVariable), environment);
        const Run lines = run(installed, {QStringLiteral("lines"), QStringLiteral("--server"), database, QStringLiteral("--user"), QStringLiteral("r01_tester")}, env);
        if (connects) {
            QVERIFY2(lines.exitCode == 0, qPrintable(lines.err));
            QVERIFY2(lines.out.startsWith(QStringLiteral("ID_LINHA_PRODUCAO")), qPrintable(lines.out));
        } else {
            QCOMPARE(lines.exitCode, 1);
            QVERIFY2(lines.err.contains(QStringLiteral("TALVO_USER")), qPrintable(lines.err));
        }
    }
};

QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
