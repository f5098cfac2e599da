// The programs as a user starts them: r01-host's help in Portuguese without a display and
// under the C locale, r01's own texts in Portuguese under any locale, and r01 finding the
// role password in the settings file beside it.
#include "data/pgconninfo.h"
#include "startup/rolepasswordsetting.h"
#include "support/hostdbfixture.h"
#include "support/malformedservers.h"
#include "support/patience.h"
#include "support/testdatabases.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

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
    if (!process.waitForFinished(testsupport::ProcessWaitMs))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}


QString sourceDir()
{
    return qEnvironmentVariable("R01_SOURCE_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/../.."));
}

// The long options named in a text ("--server", "--open-modal"), as a set.
QSet<QString> longOptionsIn(const QString &text)
{
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*"));
    QSet<QString> names;
    for (const QRegularExpressionMatch &match : option.globalMatch(text))
        names.insert(match.captured());
    return names;
}

// A manual page's source as a reader sees its words: escaped hyphens plain, font changes
// and the zero-width escapes gone.
QString manualText(const QString &source)
{
    QString text = source;
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    text.remove(QStringLiteral("\\&"));
    return text;
}

// The lines of a manual page's section (".SH NAME" up to the next ".SH").
QStringList manualSection(const QString &text, const QString &name)
{
    QStringList section;
    bool inside = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".SH ")))
            inside = line.mid(4).remove(QLatin1Char('"')) == name;
        else if (inside)
            section << line;
    }
    return section;
}

// The tags of a section's ".TP" paragraphs: the line after each ".TP".
QStringList manualTags(const QStringList &section)
{
    QStringList tags;
    for (int i = 0; i + 1 < section.size(); ++i)
        if (section.at(i) == QLatin1String(".TP"))
            tags << section.at(i + 1);
    return tags;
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

    // r01's own texts are Portuguese whatever language the environment asks for: its help,
    // a usage error and an unknown command, under locales that would otherwise give the
    // English source texts, written as UTF-8 even under the C locale.
    void r01SpeaksPortugueseInAnyLocale_data()
    {
        QTest::addColumn<QStringList>("variables"); // NAME=VALUE, over the plain environment
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");       // standard output holds it
        QTest::addColumn<QString>("error");        // standard error, whole
        const QList<std::pair<const char *, QStringList>> locales{
            {"c", {QStringLiteral("LANG=C"), QStringLiteral("LC_ALL=C")}},
            {"english", {QStringLiteral("LANG=en_US.UTF-8")}},
            {"english-messages-and-language", {QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("LC_MESSAGES=en_US.UTF-8"), QStringLiteral("LANGUAGE=en_US:en")}},
            {"german-all", {QStringLiteral("LC_ALL=de_DE.UTF-8"), QStringLiteral("LANGUAGE=de")}},
        };
        for (const auto &[name, variables] : locales) {
            const QString locale = QLatin1String(name);
            QTest::newRow(qPrintable(locale + QStringLiteral("-help"))) << variables << QStringList{QStringLiteral("--help")} << 0
                << QStringLiteral("Uso: r01 COMANDO [OPÇÕES]\n") << QString();
            QTest::newRow(qPrintable(locale + QStringLiteral("-help-lists-commands"))) << variables << QStringList{QStringLiteral("--help")} << 0
                << QStringLiteral("\nComandos:\n  demo-db --server DESTINO") << QString();
            QTest::newRow(qPrintable(locale + QStringLiteral("-option-of-another-command"))) << variables
                << QStringList{QStringLiteral("lines"), QStringLiteral("--line"), QStringLiteral("10")} << 2 << QString()
                << QStringLiteral("r01: a opção --line não se aplica a este comando (veja r01 --help)\n");
            QTest::newRow(qPrintable(locale + QStringLiteral("-unknown-command"))) << variables << QStringList{QStringLiteral("relatorio")} << 2 << QString()
                << QStringLiteral("r01: comando desconhecido \"relatorio\" (veja r01 --help)\n");
            QTest::newRow(qPrintable(locale + QStringLiteral("-help-with-arguments"))) << variables
                << QStringList{QStringLiteral("--help"), QStringLiteral("rows")} << 2 << QString()
                << QStringLiteral("r01: --help não aceita argumentos (veja r01 --help)\n");
        }
    }

    void r01SpeaksPortugueseInAnyLocale()
    {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QTemporaryDir home;
        QProcessEnvironment environment = plainEnvironment(home.path());
        for (const QString &variable : variables)
            environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        const Run r01 = run(QDir(buildDir()).filePath(QStringLiteral("r01")), arguments, environment);
        QVERIFY2(r01.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(r01.exitCode).arg(r01.err)));
        if (output.isEmpty())
            QCOMPARE(r01.out, QString());
        else
            QVERIFY2(r01.out.contains(output), qPrintable(r01.out));
        QCOMPARE(r01.err, error);
    }

    // r01 filename names a line's day as the exports and the print job are named, with
    // no database; its --line and --date are read as the report commands read them.
    void fileNameOfALineAndDay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // standard output, whole
        QTest::addColumn<QString>("error");  // standard error, whole
        const QString line = QStringLiteral("--line"), date = QStringLiteral("--date");
        QTest::newRow("day-then-line") << QStringList{line, QStringLiteral("101"), date, QStringLiteral("15/12/2026")} << 0
                                       << QStringLiteral("R01 2026-12-15 linha 101\n") << QString();
        QTest::newRow("first-day-of-a-year") << QStringList{date, QStringLiteral("01/01/2027"), line, QStringLiteral("7")} << 0
                                             << QStringLiteral("R01 2027-01-01 linha 7\n") << QString();
        QTest::newRow("impossible-date") << QStringList{line, QStringLiteral("101"), date, QStringLiteral("31/02/2026")} << 2 << QString()
                                         << QStringLiteral("r01: --date \"31/02/2026\" não é uma data válida (anos de 1900 a 9999) (veja r01 --help)\n");
        QTest::newRow("no-database-option") << QStringList{line, QStringLiteral("101"), date, QStringLiteral("15/12/2026"), QStringLiteral("--server"),
                                                           QStringLiteral("x.sqlite")}
                                            << 2 << QString() << QStringLiteral("r01: a opção --server não se aplica a este comando (veja r01 --help)\n");
    }

    void fileNameOfALineAndDay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QTemporaryDir home;
        const Run r01 = run(QDir(buildDir()).filePath(QStringLiteral("r01")), QStringList{QStringLiteral("filename")} + arguments,
                            plainEnvironment(home.path()));
        QCOMPARE(r01.exitCode, exitCode);
        QCOMPARE(r01.out, output);
        QCOMPARE(r01.err, error);
    }

    // The manual pages name the options --help names, no more and no fewer, and r01's names
    // each command with the options its line of --help gives it; groff reads them without
    // a warning.
    void manualPagesAgreeWithHelp_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("r01") << QStringLiteral("r01");
        QTest::newRow("r01-host") << QStringLiteral("r01-host");
    }

    void manualPagesAgreeWithHelp()
    {
        QFETCH(QString, program);
        QTemporaryDir home;
        const Run help = run(QDir(buildDir()).filePath(program), {QStringLiteral("--help")}, plainEnvironment(home.path()));
        QVERIFY2(help.exitCode == 0, qPrintable(help.err));
        QFile page(QDir(sourceDir()).filePath(QStringLiteral("doc/man/%1.1").arg(program)));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        const QString source = QString::fromUtf8(page.readAll());
        const QString text = manualText(source);

        QStringList documented;
        for (const QString &tag : manualTags(manualSection(text, QStringLiteral("OPÇÕES"))))
            documented << QStringList(longOptionsIn(tag).values());
        QSet<QString> documentedSet(documented.cbegin(), documented.cend());
        QCOMPARE(QStringList(documentedSet.values()).size(), documented.size()); // each option once
        QStringList inHelp = longOptionsIn(help.out).values();
        QStringList inPage = documentedSet.values();
        inHelp.sort();
        inPage.sort();
        QCOMPARE(inPage, inHelp);

        // Each command: its help line "  NAME --option ..." and its manual tag "NAME --option ...".
        static const QRegularExpression commandLine(QStringLiteral("^  ([a-z][a-z-]*) (--.*)$"), QRegularExpression::MultilineOption);
        QMap<QString, QStringList> helpCommands, pageCommands;
        for (const QRegularExpressionMatch &match : commandLine.globalMatch(help.out)) {
            QStringList options = longOptionsIn(match.captured(2)).values();
            options.sort();
            helpCommands.insert(match.captured(1), options);
        }
        for (const QString &tag : manualTags(manualSection(text, QStringLiteral("COMANDOS")))) {
            const QString words = QString(tag).remove(QRegularExpression(QStringLiteral("^\\.B[IR]* "))).remove(QLatin1Char('"'));
            QStringList options = longOptionsIn(words).values();
            options.sort();
            pageCommands.insert(words.section(QLatin1Char(' '), 0, 0), options);
        }
        QCOMPARE(pageCommands, helpCommands);

        QProcess groff;
        QProcessEnvironment environment = plainEnvironment(home.path());
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        groff.setProcessEnvironment(environment);
        groff.start(QStringLiteral("groff"), {QStringLiteral("-K"), QStringLiteral("utf8"), QStringLiteral("-man"), QStringLiteral("-ww"),
                                               QStringLiteral("-z"), page.fileName()});
        QVERIFY2(groff.waitForFinished(testsupport::ProcessWaitMs), "groff did not run (package groff-base)");
        QCOMPARE(groff.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(groff.readAllStandardError()), QString());
    }

    // Help and version that cannot be written are a failure, said on standard error.
    void helpToAFullDeviceFails_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("help") << QStringLiteral("--help");
        QTest::newRow("version") << QStringLiteral("--version");
    }

    void helpToAFullDeviceFails()
    {
        QFETCH(QString, option);
        QTemporaryDir home;
        QProcess process;
        process.setProcessEnvironment(plainEnvironment(home.path()));
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QDir(buildDir()).filePath(QStringLiteral("r01")), {option});
        QVERIFY(process.waitForFinished(testsupport::ProcessWaitMs));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QStringLiteral("r01: não é possível escrever na saída padrão: No space left on device\n"));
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
        QVERIFY(host.waitForStarted(testsupport::ProcessWaitMs));
        QString err;
        // The message box that follows waits for a click: the line on standard error is
        // what is checked, then the program is ended.
        const auto lineCame = [&err] { return err.section(QStringLiteral("r01-host: "), 1).contains(QLatin1Char('\n')); };
        while (!lineCame() && host.state() == QProcess::Running && host.waitForReadyRead(testsupport::ProcessWaitMs))
            err += QString::fromUtf8(host.readAllStandardError());
        err += QString::fromUtf8(host.readAllStandardError());
        if (host.state() == QProcess::Running) {
            host.kill();
            host.waitForFinished(testsupport::ProcessWaitMs);
        }
        QVERIFY2(err.contains(QStringLiteral("r01-host: ") + message), qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral("No such plugin")), qPrintable(err));
    }

    void roleSettingBesideTheProgram_data()
    {
        // The settings file beside the program: a line of it; empty: no file; or what
        // stands there instead: "{fifo}", "{folder}", "{empty}", "{link-without-line}",
        // "{unreadable}" (readable by its owner only, the program run as another user),
        // "{group-writable}", "{world-writable}".
        QTest::addColumn<QString>("besideFile");
        QTest::addColumn<bool>("installed"); // r01 in {dir}/usr/bin, the installation's file in {dir}/etc/r01 gives the password
        QTest::addColumn<QString>("environment"); // R01_ROLE_PASSWORD; "{unset}": unset
        QTest::addColumn<QString>("refusal"); // what the error says; empty: the program connects
        const QString right = QStringLiteral("role_password=") + hostdbtest::RolePassword;
        const QString unset = QStringLiteral("{unset}");
        const QString nowhere = QStringLiteral("TALVO_USER: a senha do papel não está definida em lugar nenhum: ela é procurada na variável de ambiente R01_ROLE_PASSWORD e depois na linha role_password= do arquivo {dir}/r01plugin.conf");
        const auto cannotRead = [](const QString &why) {
            return QStringLiteral("TALVO_USER: não é possível ler a senha do papel: {dir}/r01plugin.conf: %1 (ela é procurada na variável de ambiente "
                                  "R01_ROLE_PASSWORD e depois na linha role_password= do arquivo {dir}/r01plugin.conf)").arg(why);
        };
        QTest::newRow("file-beside-the-program-gives-the-password") << right << false << unset << QString();
        QTest::newRow("environment-wins-over-the-file") << QStringLiteral("role_password=WRONG") << false << hostdbtest::RolePassword << QString();
        QTest::newRow("a-wrong-environment-value-wins-too") << right << false << QStringLiteral("WRONG") << QStringLiteral("senha do papel inválida");
        QTest::newRow("neither-says-where-it-is-looked-for") << QString() << false << unset << nowhere;
        QTest::newRow("an-empty-environment-value-is-unset") << QString() << false << QString() << nowhere;
        QTest::newRow("a-fifo-is-not-read-nor-waited-on") << QStringLiteral("{fifo}") << false << unset << cannotRead(QStringLiteral("não é um arquivo comum"));
        QTest::newRow("an-empty-file-says-it-lacks-the-line") << QStringLiteral("{empty}") << false << unset
                                                              << cannotRead(QStringLiteral("não tem a linha role_password="));
        QTest::newRow("an-unreadable-file-says-permission-denied") << QStringLiteral("{unreadable}") << false << unset
                                                                   << cannotRead(QStringLiteral("permissão negada"));
        QTest::newRow("a-group-writable-file-is-refused") << QStringLiteral("{group-writable}") << false << unset
                                                          << cannotRead(QStringLiteral("outros além do dono podem gravá-lo (chmod go-w)"));
        QTest::newRow("a-world-writable-file-is-refused") << QStringLiteral("{world-writable}") << false << unset
                                                          << cannotRead(QStringLiteral("outros além do dono podem gravá-lo (chmod go-w)"));
        // Installed: what stands beside the program and gives no password does not hide
        // the installation's file; without that file, the error names it.
        for (const char *beside : {"{fifo}", "{folder}", "{empty}", "{link-without-line}", "{group-writable}"})
            QTest::addRow("installed-%s-beside-does-not-hide-the-installation", QByteArray(beside).mid(1).chopped(1).constData())
                << QString::fromLatin1(beside) << true << QString() << QString();
        QTest::newRow("installed-without-the-installation-file-names-it") << QStringLiteral("{no-installation-file}") << true << unset
                                                                          << QStringLiteral("do arquivo {dir}/etc/r01/r01plugin.conf");
    }

    // r01, copied into a folder of its own or installed in a layout of its own, reads
    // r01plugin.conf beside it and then the installation's (SQLite: the role guard
    // checks the password). Nothing of the machine's own installation is read.
    void roleSettingBesideTheProgram()
    {
        QFETCH(QString, besideFile);
        QFETCH(bool, installed);
        QFETCH(QString, environment);
        QFETCH(QString, refusal);
        const bool connects = refusal.isEmpty();
        QTemporaryDir dir;
        QString database;
        hostdbtest::installedDatabase(data::Dialect::Sqlite, QStringLiteral("programs"), dir, &database)->close();
        const QDir programFolder(installed ? dir.filePath(QStringLiteral("usr/bin")) : dir.path());
        QVERIFY(programFolder.mkpath(QStringLiteral(".")));
        const QString program = programFolder.filePath(QStringLiteral("r01"));
        QVERIFY(QFile::copy(QDir(buildDir()).filePath(QStringLiteral("r01")), program));
        const QString conf = programFolder.filePath(QLatin1String(startup::RolePasswordSetting::ConfigFileName));
        const auto writeFile = [](const QString &path, const QByteArray &contents) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
        };
        if (installed && besideFile != QLatin1String("{no-installation-file}")) {
            QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("etc/r01")));
            QVERIFY(writeFile(dir.filePath(QStringLiteral("etc/r01/r01plugin.conf")), "role_password=" + hostdbtest::RolePassword.toUtf8() + "\n"));
        }
        bool asAnotherUser = false;
        if (besideFile == QLatin1String("{fifo}")) {
            QCOMPARE(::mkfifo(QFile::encodeName(conf).constData(), 0600), 0); // nobody ever writes to it
        } else if (besideFile == QLatin1String("{folder}")) {
            QVERIFY(QDir().mkpath(conf));
        } else if (besideFile == QLatin1String("{empty}")) {
            QVERIFY(writeFile(conf, QByteArray()));
        } else if (besideFile == QLatin1String("{link-without-line}")) {
            QVERIFY(writeFile(dir.filePath(QStringLiteral("other.conf")), "# no password here\n"));
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("other.conf")), conf));
        } else if (besideFile == QLatin1String("{unreadable}")) {
            QVERIFY(writeFile(conf, "role_password=" + hostdbtest::RolePassword.toUtf8() + "\n"));
            QVERIFY(QFile::setPermissions(conf, QFileDevice::WriteOwner));
            // Root reads any file: the program then runs as another user, who may use the
            // folder and the database but not the file.
            asAnotherUser = ::geteuid() == 0;
            if (asAnotherUser) {
                const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                    | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
                QVERIFY(QFile::setPermissions(dir.path(), everyone));
                QVERIFY(QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                            | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
            }
        } else if (besideFile == QLatin1String("{group-writable}") || besideFile == QLatin1String("{world-writable}")) {
            QVERIFY(writeFile(conf, "role_password=" + hostdbtest::RolePassword.toUtf8() + "\n"));
            QCOMPARE(::chmod(QFile::encodeName(conf).constData(), besideFile == QLatin1String("{group-writable}") ? 0664 : 0666), 0);
        } else if (!besideFile.isEmpty() && !besideFile.startsWith(QLatin1Char('{'))) {
            QVERIFY(writeFile(conf, ("# settings\n" + besideFile + "\n").toUtf8()));
        }
        QProcessEnvironment env = plainEnvironment(dir.path());
        if (environment != QLatin1String("{unset}"))
            env.insert(QLatin1String(startup::RolePasswordSetting::EnvironmentVariable), environment);
        const QStringList arguments{QStringLiteral("lines"), QStringLiteral("--server"), database, QStringLiteral("--user"), QStringLiteral("r01_tester")};
        const Run lines = asAnotherUser ? run(QStringLiteral("setpriv"),
                                              QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                                                          QStringLiteral("--"), program} + arguments,
                                              env)
                                        : run(program, arguments, env);
        if (connects) {
            QVERIFY2(lines.exitCode == 0, qPrintable(lines.err));
            QVERIFY2(lines.out.startsWith(QStringLiteral("ID_LINHA_PRODUCAO")), qPrintable(lines.out));
        } else {
            QCOMPARE(lines.exitCode, 1);
            QVERIFY2(lines.err.contains(QString(refusal).replace(QLatin1String("{dir}"), installed ? dir.path() : programFolder.path())),
                     qPrintable(lines.err));
        }
    }

    // A connection text that cannot be read says which part is wrong in the program's
    // words, and no piece of its password reaches the terminal.
    void malformedServerNeverShowsItsPassword_data() { testsupport::addMalformedServerRows(); }
    void malformedServerNeverShowsItsPassword()
    {
        QFETCH(QString, server);
        QFETCH(QString, part);
        QTemporaryDir home;
        QProcessEnvironment env = plainEnvironment(home.path());
        env.insert(QStringLiteral("R01_PASSWORD"), QStringLiteral("y"));
        const Run lines = run(QDir(buildDir()).filePath(QStringLiteral("r01")),
                              {QStringLiteral("lines"), QStringLiteral("--server"), server, QStringLiteral("--user"), QStringLiteral("r01_tester")}, env);
        QCOMPARE(lines.exitCode, 1);
        QVERIFY2(lines.err.startsWith(QStringLiteral("r01: Não foi possível conectar")), qPrintable(lines.err));
        QVERIFY2(lines.err.contains(part), qPrintable(lines.err));
        for (const QString &piece : testsupport::MalformedServerPasswordPieces)
            QVERIFY2(!lines.err.contains(piece) && !lines.out.contains(piece), qPrintable(lines.err));
    }

    // What the server text holds never changes who logs in: --user does, and every
    // parameter of the URI reaches the server as one value.
    void serverTextCannotChangeTheLogin_data()
    {
        QTest::addColumn<QString>("server"); // %1 the port, %2 the database
        QTest::newRow("value-holding-a-user-keyword") << QStringLiteral("postgresql://127.0.0.1:%1/%2?application_name=x%20user=postgres");
        QTest::newRow("value-holding-dbname-host-and-port")
            << QStringLiteral("postgresql://127.0.0.1:%1/%2?application_name=x%20dbname=postgres%20host=/nowhere%20port=1");
        QTest::newRow("value-holding-quotes") << QStringLiteral("postgresql://127.0.0.1:%1/%2?application_name=x%27%20user%3D%27postgres");
        QTest::newRow("options-with-an-encoded-equals") << QStringLiteral("postgresql://127.0.0.1:%1/%2?options=-c%20statement_timeout%3D60000");
        QTest::newRow("uri-user-loses-to-the-named-user") << QStringLiteral("postgresql://postgres@127.0.0.1:%1/%2");
        QTest::newRow("query-user-loses-to-the-named-user") << QStringLiteral("postgresql://127.0.0.1:%1/%2?user=postgres");
        QTest::newRow("key-value-text") << QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 application_name='x user=postgres'");
    }

    void serverTextCannotChangeTheLogin()
    {
        QFETCH(QString, server);
        if (!testsupport::postgresAvailable())
            QSKIP("no PostgreSQL server (R01_TEST_PG)");
        // A login of this program's own: another test program setting the password of a
        // shared login at the same moment would refuse this one's (tst_plugin has r01_tester).
        static const QString ProgramsLogin = QStringLiteral("r01_programs");
        static const QString ProgramsPassword = QStringLiteral("s3nha-programs");
        static QTemporaryDir dir;
        static QString dbname;
        if (dbname.isEmpty()) {
            QString database;
            auto owner = hostdbtest::installedDatabase(data::Dialect::Postgres, QStringLiteral("programs_login"), dir, &database);
            hostdbtest::loginConnection(*owner, database, ProgramsLogin, ProgramsPassword);
            dbname = data::parsePgConnInfo(database).dbname;
        }
        const int port = data::parsePgConnInfo(qEnvironmentVariable("R01_TEST_PG")).port;
        QProcessEnvironment env = plainEnvironment(dir.path());
        env.insert(QStringLiteral("R01_PASSWORD"), ProgramsPassword);
        env.insert(QLatin1String(startup::RolePasswordSetting::EnvironmentVariable), hostdbtest::RolePassword);
        const Run lines = run(QDir(buildDir()).filePath(QStringLiteral("r01")),
                              {QStringLiteral("lines"), QStringLiteral("--server"), server.arg(port).arg(dbname),
                               QStringLiteral("--user"), ProgramsLogin}, env);
        QVERIFY2(lines.exitCode == 0, qPrintable(lines.err));
        QVERIFY2(lines.out.startsWith(QStringLiteral("ID_LINHA_PRODUCAO")), qPrintable(lines.out));
    }
};

QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
