// The r01 program's report commands, run as a real process on the test databases.
#include "tst_reportdata.h"

#include "data/hostroutines.h"
#include "data/query.h"
#include "hostdbsetup/schemainstaller.h"
#include "reportdatacases.h"
#include "support/patience.h"

#include "support/workbookreader.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <functional>

#include <sys/stat.h>

using namespace reportdatatest;

namespace {

// A login that sees no company, so no production line is open to it.
const QString UserWithoutLines = QStringLiteral("r01_semlinhas");

// The outcome of one run of the program. exitCode stays -1 when the program did not start, did not
// finish in time or crashed.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the real program. standardOutput: "pipe" (read back), "full" (/dev/full) or
// "closed" (the program starts with its standard output closed).
Run runR01(const QStringList &args, const QString &standardOutput = QStringLiteral("pipe"))
{
    QProcess r01;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child gets the test's own environment plus R01_ROLE_PASSWORD set to a fixed test value.
    environment.insert(QStringLiteral("R01_ROLE_PASSWORD"), QStringLiteral("TESTE0ROLE0PASSWORD0123456789"));
    r01.setProcessEnvironment(environment);
    // ctest names the build folder; run by hand, the program sits one folder above the test.
    const QString program = qEnvironmentVariable("R01_BUILD_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/..")) + QStringLiteral("/r01");
    // Every write to /dev/full fails with "No space left on device", the text the full-device rows
    // expect.
    if (standardOutput == QLatin1String("full"))
        r01.setStandardOutputFile(QStringLiteral("/dev/full"));
    // The shell gets the program as $0 and the arguments as $@. ">&-" closes its standard output
    // and exec then replaces the shell with the program, so the program starts with descriptor 1
    // closed and its writes fail with "Bad file descriptor".
    if (standardOutput == QLatin1String("closed"))
        r01.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >&-"), program} + args);
    else
        r01.start(program, args);
    Run run;
    // On a failed start, or a timeout after testsupport::ProcessWaitMs, err carries QProcess's
    // error text, out stays empty and the exit code stays -1, so no expected code matches.
    if (!r01.waitForStarted() || !r01.waitForFinished(testsupport::ProcessWaitMs)) {
        run.err = QStringLiteral("r01 did not run: %1").arg(r01.errorString());
        return run;
    }
    // A crash also reports -1, so it can never pass for exit 0, 1 or 2.
    run.exitCode = r01.exitStatus() == QProcess::NormalExit ? r01.exitCode() : -1;
    // Both streams are read only after the program has finished. With "full" or "closed", out is
    // empty.
    run.out = QString::fromUtf8(r01.readAllStandardOutput());
    run.err = QString::fromUtf8(r01.readAllStandardError());
    return run;
}

QStringList entriesOf(const QString &folder)
{
    // Hidden and system entries count too, so a leftover temporary file whose name starts with a
    // dot still shows. Sorting by name makes two listings of an unchanged folder compare equal.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Returns the SHA-256 of the file's bytes. A file that cannot be opened, such as one that does not
// exist, gives an empty array, so "still absent" compares equal to "absent before".
QByteArray checksumOf(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

} // namespace

void TestReportData::commandLine_data()
{
    QTest::addColumn<data::Dialect>("dialect");
    QTest::addColumn<QStringList>("arguments"); // {server}: the engine's database; {dir}: a folder; {fifo}: a FIFO
    QTest::addColumn<QString>("standardOutput"); // pipe, full or closed (see runR01)
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("output");    // standard output lines after the header, or the one error line's start
    QTest::addColumn<QString>("note");          // a text the standard error holds (on success: its one line)

    const QString pipe = QStringLiteral("pipe");
    addEngineRows([&](data::Dialect d, const QString &engine) {
        auto row = [&](const char *name) { return &QTest::newRow(qPrintable(engine + QLatin1Char('/') + QLatin1String(name))); };
        // Every engine row runs as user postgres against {server}, which commandLine replaces with
        // the engine's database.
        const QStringList common{QStringLiteral("--server"), QStringLiteral("{server}"), QStringLiteral("--user"), QStringLiteral("postgres")};
        const auto rows = [&](const QString &line, const QString &date) {
            return common + QStringList{QStringLiteral("rows"), QStringLiteral("--line"), line, QStringLiteral("--date"), date};
        };
        const QStringList day = rows(QStringLiteral("10"), QStringLiteral("13/07/2026"));
        // The two TSV rows of that day. The second holds a single space where a text is blank and
        // nothing between tabs where a value is null, and it comes last with priority 99.
        const QStringList dayRows{
            QStringLiteral("1 - Frigorífico Alfa\t1\t10 - Abate Bovinos\t13/07/2026 00:00\t1\t1\tC1\t13/07/2026 06:40\tJoão Pecuarista\tFazenda Boa Vista\tOurinhos-SP\t0\t1\t1\tME\t5001\t\tPOSTGRES\t1\tServiço de Inspeção Federal - SIF 100 - Ourinhos-SP\t1"),
            QStringLiteral("1 - Frigorífico Alfa\t1\t10 - Abate Bovinos\t13/07/2026 00:00\t1\t \t \t\t \t \t \t1\t0\t1\tCH\t\t \tPOSTGRES\t2\tServiço de Inspeção Federal - SIF 100 - Ourinhos-SP\t99")};
        *row("rows-tsv-blank-stays-blank-null-is-empty") << d << day << pipe << 0 << dayRows << QString();
        *row("line-written-with-a-zero-fraction-is-that-line") << d << rows(QStringLiteral("10.0"), QStringLiteral("13/07/2026")) << pipe << 0 << dayRows << QString();
        *row("rows-csv-quotes-texts-with-commas") << d << rows(QStringLiteral("10"), QStringLiteral("14/07/2026")) + QStringList{QStringLiteral("--format"), QStringLiteral("csv")} << pipe << 0
            << QStringList{QStringLiteral("1 - Frigorífico Alfa,1,10 - Abate Bovinos,14/07/2026 00:00,1,1,\"C1, C2\",14/07/2026 07:15,João Pecuarista,Fazenda Boa Vista,Ourinhos-SP,6,2,8,ME,5001-5002,,POSTGRES,1,Serviço de Inspeção Federal - SIF 100 - Ourinhos-SP,1")} << QString();
        // The legends command prints the destinations table, an empty line, then the titled
        // reasons table. 15 July is the day built with disqualifiedGuideTwoReasons.
        const QStringList legends = common + QStringList{QStringLiteral("legends"), QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"), QStringLiteral("15/07/2026")};
        *row("legends-both-with-titles") << d << legends << pipe << 0
            << QStringList{QStringLiteral("PRIORIDADE\tSIGLA\tDESCRICAO\tQTDE"), QStringLiteral("1\tME\tMercado Externo\t4"), QString(),
                           QStringLiteral("# Motivos de Desclassificação"), QStringLiteral("MOTIVO\tDESCRICAO\tQTDE"), QStringLiteral("2\tLesão\t4"), QStringLiteral("4\tDocumento\t4")} << QString();

        // dateError answers text without the DD/MM/YYYY shape, such as "15/12/-2026".
        const QStringList dateError{QStringLiteral("r01: --date aceita uma data como DD/MM/YYYY")};
        // notADate answers text with the right shape whose day does not exist or whose year lies
        // outside 1900 to 9999, such as "31/02/2026" or "01/13/2026". Both kinds exit with 2;
        // "amanhã" gets the shape message naming hoje and ontem.
        const auto notADate = [](const char *date) {
            return QStringList{QStringLiteral("r01: --date \"%1\" não é uma data válida (anos de 1900 a 9999)").arg(QLatin1String(date))};
        };
        *row("day-past-the-month-is-not-a-valid-date") << d << rows(QStringLiteral("10"), QStringLiteral("31/02/2026")) << pipe << 2 << notADate("31/02/2026") << QString();
        *row("negative-year-is-a-usage-error") << d << rows(QStringLiteral("10"), QStringLiteral("15/12/-2026")) << pipe << 2 << dateError << QString();
        *row("year-zero-is-not-a-valid-date") << d << rows(QStringLiteral("10"), QStringLiteral("15/12/0000")) << pipe << 2 << notADate("15/12/0000") << QString();
        *row("year-before-1900-is-not-a-valid-date") << d << rows(QStringLiteral("10"), QStringLiteral("31/12/1899")) << pipe << 2 << notADate("31/12/1899") << QString();
        *row("tomorrow-has-no-name") << d << rows(QStringLiteral("10"), QStringLiteral("amanhã")) << pipe << 2
            << QStringList{QStringLiteral("r01: --date aceita uma data como DD/MM/YYYY, hoje ou ontem, não \"amanhã\"")} << QString();
        *row("month-thirteen-is-not-a-valid-date") << d << rows(QStringLiteral("10"), QStringLiteral("01/13/2026")) << pipe << 2 << notADate("01/13/2026") << QString();

        *row("line-the-user-may-not-choose") << d << rows(QStringLiteral("13"), QStringLiteral("13/07/2026")) << pipe << 1
            << QStringList{QStringLiteral("r01: a linha de produção \"13\" não é uma que este usuário pode escolher")} << QString();
        *row("line-quoted-as-typed") << d << rows(QStringLiteral("1e308"), QStringLiteral("13/07/2026")) << pipe << 1
            << QStringList{QStringLiteral("r01: a linha de produção \"1e308\" não é uma que este usuário pode escolher")} << QString();
        *row("line-with-a-fraction-is-no-line") << d << rows(QStringLiteral("10.5"), QStringLiteral("13/07/2026")) << pipe << 1
            << QStringList{QStringLiteral("r01: a linha de produção \"10.5\" não é uma que este usuário pode escolher")} << QString();
        *row("line-of-eleven-digits-is-no-line") << d << rows(QStringLiteral("10000000010"), QStringLiteral("13/07/2026")) << pipe << 1
            << QStringList{QStringLiteral("r01: a linha de produção \"10000000010\" não é uma que este usuário pode escolher")} << QString();

        for (const char *company : {"nan", "2.5", "1e20", "1000000", "inf", ""}) {
            *row(qPrintable(QStringLiteral("company-%1-is-a-usage-error").arg(QLatin1String(company)))) << d
                << day + QStringList{QStringLiteral("--company"), QLatin1String(company)} << pipe << 2
                << QStringList{QStringLiteral("r01: --company aceita um código de empresa, um número inteiro de no máximo 6 dígitos, não \"%1\"").arg(QLatin1String(company))} << QString();
        }
        *row("company-that-does-not-exist") << d << day + QStringList{QStringLiteral("--company"), QStringLiteral("0")} << pipe << 1
            << QStringList{QStringLiteral("r01: a empresa 0 não existe")} << QString();
        *row("negative-company-does-not-exist") << d << day + QStringList{QStringLiteral("--company"), QStringLiteral("-1")} << pipe << 1
            << QStringList{QStringLiteral("r01: a empresa -1 não existe")} << QString();
        *row("company-the-user-may-not-choose") << d << day + QStringList{QStringLiteral("--company"), QStringLiteral("3")} << pipe << 1
            << QStringList{QStringLiteral("r01: a empresa 3 não é uma que o usuário POSTGRES pode escolher")} << QString();

        *row("lines-none-open-to-the-user") << d
            << QStringList{QStringLiteral("lines"), QStringLiteral("--server"), QStringLiteral("{server}"), QStringLiteral("--user"), UserWithoutLines}
            << pipe << 0 << QStringList() << QStringLiteral("r01: nenhuma linha de produção está aberta ao usuário R01_SEMLINHAS");

        // Each full-device or closed-output row expects this prefix followed by the system's own
        // text for the failed write.
        const QString cannotWrite = QStringLiteral("r01: não é possível escrever na saída padrão: ");
        *row("rows-to-a-full-device") << d << day << QStringLiteral("full") << 1 << QStringList{cannotWrite + QStringLiteral("No space left on device")} << QString();
        *row("legends-to-a-full-device") << d << legends << QStringLiteral("full") << 1 << QStringList{cannotWrite + QStringLiteral("No space left on device")} << QString();
        *row("lines-to-a-full-device") << d << QStringList{QStringLiteral("lines"), QStringLiteral("--server"), QStringLiteral("{server}")}
            << QStringLiteral("full") << 1 << QStringList{cannotWrite + QStringLiteral("No space left on device")} << QString();
        *row("rows-to-a-closed-output") << d << day << QStringLiteral("closed") << 1 << QStringList{cannotWrite + QStringLiteral("Bad file descriptor")} << QString();
    });
    // Refused before any database is reached.
    const auto server = [](const QString &value) {
        // Builds the rows command's arguments with no --user, for a server value given as it is.
        return QStringList{QStringLiteral("rows"), QStringLiteral("--server"), value, QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"), QStringLiteral("13/07/2026")};
    };
    // These rows are added once, tagged with the SQLite dialect, rather than once per engine.
    QTest::newRow("postgres-server-that-cannot-be-reached") << data::Dialect::Sqlite << server(QStringLiteral("postgresql://nobody@127.0.0.1:1/none"))
        << pipe << 1 << QStringList{QStringLiteral("r01: Não foi possível conectar ao banco de dados:")} << QString();
    // {dir} becomes the row's own temporary folder, so --server names a folder.
    QTest::newRow("server-that-is-a-folder") << data::Dialect::Sqlite << server(QStringLiteral("{dir}")) << pipe << 1
        << QStringList{QStringLiteral("r01: Não foi possível conectar:")} << QStringLiteral("é uma pasta, não um arquivo de banco de dados SQLite");
    // {fifo} is the named pipe commandLine makes in that folder. The FIFO and /dev/null are both
    // refused as not being regular files.
    QTest::newRow("server-that-is-a-fifo") << data::Dialect::Sqlite << server(QStringLiteral("{fifo}")) << pipe << 1
        << QStringList{QStringLiteral("r01: Não foi possível conectar:")} << QStringLiteral("não é um arquivo comum");
    QTest::newRow("server-that-is-a-device") << data::Dialect::Sqlite << server(QStringLiteral("/dev/null")) << pipe << 1
        << QStringList{QStringLiteral("r01: Não foi possível conectar:")} << QStringLiteral("não é um arquivo comum");
    // Usage errors: one line each, refused before any database is reached.
    const QStringList dayOptions{QStringLiteral("--server"), QStringLiteral("{server}"), QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"), QStringLiteral("13/07/2026")};
    // Each usage row expects exit 2 and one error line. The line starts with "r01: " and the
    // message, and it holds the pointer to --help.
    const auto usage = [&](const char *name, const QStringList &arguments, const QString &error) {
        QTest::newRow(name) << data::Dialect::Sqlite << arguments << pipe << 2 << QStringList{QStringLiteral("r01: ") + error} << QStringLiteral(" (veja r01 --help)");
    };
    // --format is refused for pdf, --line for lines, and xlsx for lines, whose only formats are
    // tsv and csv.
    usage("pdf-takes-no-format", QStringList{QStringLiteral("pdf")} + dayOptions + QStringList{QStringLiteral("--format"), QStringLiteral("xlsx")},
          QStringLiteral("a opção --format não se aplica a este comando"));
    usage("lines-takes-no-line", QStringList{QStringLiteral("lines"), QStringLiteral("--server"), QStringLiteral("{server}"), QStringLiteral("--line"), QStringLiteral("10")},
          QStringLiteral("a opção --line não se aplica a este comando"));
    usage("empty-format-is-refused", QStringList{QStringLiteral("rows")} + dayOptions + QStringList{QStringLiteral("--format"), QString()},
          QStringLiteral("--format aceita tsv, csv ou xlsx, não \"\""));
    usage("unknown-format-names-xlsx-too", QStringList{QStringLiteral("legends")} + dayOptions + QStringList{QStringLiteral("--format"), QStringLiteral("ods")},
          QStringLiteral("--format aceita tsv, csv ou xlsx, não \"ods\""));
    usage("lines-formats-are-tsv-and-csv", QStringList{QStringLiteral("lines"), QStringLiteral("--server"), QStringLiteral("{server}"), QStringLiteral("--format"), QStringLiteral("xlsx")},
          QStringLiteral("--format aceita tsv ou csv, não \"xlsx\""));
    usage("repeated-option-is-refused", QStringList{QStringLiteral("rows")} + dayOptions + QStringList{QStringLiteral("--line"), QStringLiteral("11")},
          QStringLiteral("a opção --line foi dada mais de uma vez"));
    // A repeated option is refused even when both values are the same.
    usage("repeated-option-with-the-same-value-too", QStringList{QStringLiteral("rows")} + dayOptions + QStringList{QStringLiteral("--server"), QStringLiteral("{server}")},
          QStringLiteral("a opção --server foi dada mais de uma vez"));
    usage("control-characters-of-an-argument-are-escaped",
          QStringList{QStringLiteral("rows"), QStringLiteral("--server"), QStringLiteral("{server}"), QStringLiteral("--date"), QStringLiteral("13/07/2026"),
                      QStringLiteral("--line"), QStringLiteral("\x1b]0;x\x07\x1b[2J\u202e\u0085\\")},
          QStringLiteral("--line aceita o número de uma linha de produção, não \"\\x1b]0;x\\x07\\x1b[2J\\u202e\\x85\\\""));
    // A --server path to a file that does not exist fails to connect, with exit 1.
    QTest::newRow("server-that-does-not-exist") << data::Dialect::Sqlite << server(QStringLiteral("{dir}/none.sqlite")) << pipe << 1
        << QStringList{QStringLiteral("r01: Não foi possível conectar:")} << QStringLiteral("não existe");
}

void TestReportData::namedDaysAreTheCalendarsDays_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("daysBeforeToday");
    QTest::newRow("hoje-is-today") << QStringLiteral("hoje") << 0;
    QTest::newRow("ontem-is-yesterday") << QStringLiteral("ontem") << 1;
    // Named days ignore case: "Hoje" and "ONTEM" count as today and yesterday.
    QTest::newRow("capitalised-as-at-a-sentence-start") << QStringLiteral("Hoje") << 0;
    QTest::newRow("in-capitals") << QStringLiteral("ONTEM") << 1;
}

// The day a named date stands for is the one the program reports: a day of the test
// database without rows, named in the program's warning. Read around the run, so that a
// run across midnight still has one day to be.
void TestReportData::namedDaysAreTheCalendarsDays()
{
    QFETCH(QString, date);
    QFETCH(int, daysBeforeToday);
    data::Connection &c = database(data::Dialect::Sqlite);
    const QStringList args{QStringLiteral("rows"), QStringLiteral("--server"), c.param(QLatin1String(data::Connection::DatabaseParam)),
                           QStringLiteral("--user"), QStringLiteral("postgres"), QStringLiteral("--line"), QStringLiteral("10"),
                           QStringLiteral("--date"), date};
    const QDate before = QDate::currentDate().addDays(-daysBeforeToday);
    const Run run = runR01(args);
    const QDate after = QDate::currentDate().addDays(-daysBeforeToday);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const auto warningFor = [](const QDate &day) {
        // The expected standard error is exactly this one line and its newline, with the date as
        // dd/MM/yyyy.
        return QStringLiteral("r01: aviso: nenhum registro para a linha 10 em %1\n").arg(day.toString(QStringLiteral("dd/MM/yyyy")));
    };
    // Either day is accepted; before and after differ only when the run crossed midnight.
    QVERIFY2(run.err == warningFor(before) || run.err == warningFor(after), qPrintable(run.err));
}

void TestReportData::commandLine()
{
    QFETCH(data::Dialect, dialect);
    QFETCH(QStringList, arguments);
    QFETCH(QString, standardOutput);
    QFETCH(int, exitCode);
    QFETCH(QStringList, output);
    QFETCH(QString, note);
    R01_REQUIRE_ENGINE(dialect);

    data::Connection &c = database(dialect);
    // The three days are built once per engine. buildPdfDays checks the same list, so the SQLite
    // days exist whichever of the two tests runs first.
    if (!m_cliDaysBuilt.contains(dialect)) {
        m_cliDaysBuilt << dialect;
        buildDay(dialect, QDate(2026, 7, 13), destinationWithoutPriority);
        buildDay(dialect, QDate(2026, 7, 14), perAnimalOrPenAllocation);
        buildDay(dialect, QDate(2026, 7, 15), disqualifiedGuideTwoReasons);
        hostdb::SchemaInstaller::createLogin(c, UserWithoutLines, QStringLiteral("sem-linhas")); // the socket trusts it
    }
    // A fresh folder per row gives {dir} and {fifo}. mkfifo must return 0, or the row fails before
    // the program runs.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The command is the first argument that is not an option or an option's value.
    QStringList args;
    QString command;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i).startsWith(QLatin1String("--"))) {
            args << arguments.at(i) << arguments.at(i + 1);
            ++i;
        } else {
            command = arguments.at(i);
        }
    }
    // replaceInStrings replaces inside each argument, so "{dir}/none.sqlite" becomes the folder's
    // path followed by "/none.sqlite".
    args.replaceInStrings(QStringLiteral("{server}"), c.param(QLatin1String(data::Connection::DatabaseParam)));
    args.replaceInStrings(QStringLiteral("{dir}"), dir.path());
    args.replaceInStrings(QStringLiteral("{fifo}"), fifo);
    args.prepend(command);

    const Run run = runR01(args, standardOutput);
    QVERIFY2(run.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err)));
    // On failure nothing may reach standard output. Standard error must be one line that starts
    // with the expected text and holds the note, and an empty note is contained in any text.
    if (exitCode != 0) {
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(run.err.startsWith(output.first()), qPrintable(run.err));
        QVERIFY2(run.err.contains(note), qPrintable(run.err));
        return;
    }
    // On success, standard error is empty or exactly the note and a newline.
    QCOMPARE(run.err, note.isEmpty() ? QString() : note + QLatin1Char('\n'));
    // csv output ends its lines in "\r\n" and every other format in "\n"; the check looks for an
    // argument equal to "csv".
    const QString separator = args.contains(QStringLiteral("csv")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines = run.out.split(separator);
    // Splitting text that ends with the separator leaves an empty last piece, so taking it off
    // also checks that the final line was ended.
    QCOMPARE(lines.takeLast(), QString()); // every line ends with its separator
    lines.removeFirst();                   // the header line, or the first legend's title
    QCOMPARE(lines, output);
}

// Where r01 pdf may write. The paths are checked before the database is used, so one
// engine serves; SQLite is the one whose database is a file that --output must never
// overwrite.
void TestReportData::pdfOutputPaths_data()
{
    QTest::addColumn<QString>("output"); // {dir}: a folder of its own; {server}: the SQLite database
    QTest::addColumn<QString>("before"); // what the folder holds first: "", "old-report" or "link-to-server"
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error"); // the start of the one error line, then a text it holds after "|"

    // An empty --output is a usage error with exit 2, while paths that cannot be written fail with
    // exit 1.
    QTest::newRow("empty-name-is-a-usage-error") << QString() << QString() << 2 << "r01: --output aceita um nome de arquivo, não um texto vazio|";
    // A name ending in '/' names a folder, so nothing is made there, not even the folder "new".
    QTest::newRow("name-ending-in-a-slash-makes-no-folder") << "{dir}/new/" << QString() << 1 << "r01: Não foi possível gravar {dir}/new/|indica uma pasta";
    QTest::newRow("existing-folder") << "{dir}" << QString() << 1 << "r01: Não foi possível gravar {dir}|é uma pasta";
    // The missing folder is not created; afterwards the test's folder must list the same entries
    // as before.
    QTest::newRow("folder-that-does-not-exist-is-not-made") << "{dir}/missing/Report.pdf" << QString() << 1 << "r01: Não foi possível gravar|não existe";
    // Naming the database given in --server, directly or through a symbolic link, is a usage error
    // with exit 2.
    QTest::newRow("the-server-database-file") << "{server}" << QString() << 2 << "r01: --output|é o arquivo de banco de dados dado em --server";
    QTest::newRow("a-link-to-the-server-database-file") << "{dir}/link.pdf" << "link-to-server" << 2 << "r01: --output|é o arquivo de banco de dados dado em --server";
    for (const char *companion : {"-wal", "-journal", "-shm"}) // refused whether or not SQLite has made them
        QTest::newRow(qPrintable(QStringLiteral("the-database-companion%1").arg(QLatin1String(companion)))) << QStringLiteral("{server}%1").arg(QLatin1String(companion))
            << QString() << 2 << QStringLiteral("r01: --output|é o arquivo de banco de dados dado em --server ou o seu arquivo auxiliar %1").arg(QLatin1String(companion));
    // lnk leads into a folder beside the database, so the system resolves "lnk/.." to the
    // database's folder and the path names the database. Dropping "lnk/.." as text would instead
    // name a file in {dir}.
    QTest::newRow("dot-dot-after-a-link-to-the-database") << "{dir}/lnk/../{servername}" << "link-into-server-folder" << 2 << "r01: --output|é o arquivo de banco de dados dado em --server";
    // Writing over a read-only report fails with exit 1 and leaves the old bytes in place.
    QTest::newRow("read-only-report-is-kept") << "{dir}/Report.pdf" << "read-only-report" << 1 << "r01: Não foi possível gravar {dir}/Report.pdf|Permission denied";
    QTest::newRow("replaces-an-existing-report") << "{dir}/Report.pdf" << "old-report" << 0 << QString();
    QTest::newRow("writes-a-new-report") << "{dir}/Report.pdf" << QString() << 0 << QString();
}

void TestReportData::buildPdfDays()
{
    // Shares m_cliDaysBuilt with commandLine, so the SQLite days are built once whichever test
    // comes first. Both tests build the same three days with the same builders.
    if (m_cliDaysBuilt.contains(data::Dialect::Sqlite))
        return;
    m_cliDaysBuilt << data::Dialect::Sqlite;
    buildDay(data::Dialect::Sqlite, QDate(2026, 7, 13), destinationWithoutPriority);
    buildDay(data::Dialect::Sqlite, QDate(2026, 7, 14), perAnimalOrPenAllocation);
    buildDay(data::Dialect::Sqlite, QDate(2026, 7, 15), disqualifiedGuideTwoReasons);
}

void TestReportData::pdfOutputPaths()
{
    QFETCH(QString, output);
    QFETCH(QString, before);
    QFETCH(int, exitCode);
    QFETCH(QString, error);

    data::Connection &c = database(data::Dialect::Sqlite);
    buildPdfDays();
    const QString server = c.param(QLatin1String(data::Connection::DatabaseParam));
    QTemporaryDir dir;
    // A folder beside the database that a link in the test's folder leads into, so that
    // "lnk/.." is the database's folder as the system resolves it.
    const QString serverFolder = QFileInfo(server).absolutePath();
    // Made in the database's own folder from an XXXXXX template and removed when the function
    // returns. Only the "link-into-server-folder" row links to it.
    QTemporaryDir inner(serverFolder + QStringLiteral("/r01-link-XXXXXX"));
    // The old report holds the three bytes "old", so its checksum shows whether it was kept or
    // replaced. The read-only variant then drops every write permission.
    if (before == QLatin1String("old-report") || before == QLatin1String("read-only-report")) {
        QFile old(dir.filePath(QStringLiteral("Report.pdf")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        if (before == QLatin1String("read-only-report"))
            QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    } else if (before == QLatin1String("link-into-server-folder")) {
        QVERIFY(inner.isValid());
        QVERIFY(QFile::link(inner.path(), dir.filePath(QStringLiteral("lnk"))));
    } else if (before == QLatin1String("link-to-server")) {
        QVERIFY(QFile::link(server, dir.filePath(QStringLiteral("link.pdf"))));
    }
    // {dir}, {server} and {servername} are filled here. {servername} is the database's file name
    // alone, used after "lnk/..".
    output.replace(QLatin1String("{dir}"), dir.path()).replace(QLatin1String("{server}"), server).replace(QLatin1String("{servername}"), QFileInfo(server).fileName());
    // Taken before the run: the old report's checksum (empty when there is none), the folder's
    // entries and the database's checksum.
    const QByteArray oldReport = checksumOf(dir.filePath(QStringLiteral("Report.pdf")));
    error.replace(QLatin1String("{dir}"), dir.path());
    const QStringList entries = entriesOf(dir.path());
    const QByteArray database = checksumOf(server);

    const Run run = runR01({QStringLiteral("pdf"), QStringLiteral("--server"), server, QStringLiteral("--user"), QStringLiteral("postgres"),
                            QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"), QStringLiteral("13/07/2026"),
                            QStringLiteral("--output"), output});
    QVERIFY2(run.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err)));
    // The database file must be byte for byte the same after every row, failed or not.
    QCOMPARE(checksumOf(server), database);
    if (exitCode != 0) {
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(run.err.startsWith(error.section(QLatin1Char('|'), 0, 0)), qPrintable(run.err));
        QVERIFY2(run.err.contains(error.section(QLatin1Char('|'), 1)), qPrintable(run.err));
        // A failing run leaves the folder exactly as it was: no new file, no temporary file and no
        // removed link.
        QCOMPARE(entriesOf(dir.path()), entries); // nothing made, nothing changed
        // The link must still be a link, not replaced by a written file.
        if (before == QLatin1String("link-to-server"))
            QVERIFY(QFileInfo(dir.filePath(QStringLiteral("link.pdf"))).isSymLink());
        QCOMPARE(checksumOf(dir.filePath(QStringLiteral("Report.pdf"))), oldReport);
        // The database's -wal, -journal and -shm companions must not exist after the run, whatever
        // the row.
        for (const char *companion : {"-wal", "-journal", "-shm"}) // none written, none left
            QVERIFY(!QFile::exists(server + QLatin1String(companion)));
        return;
    }
    QCOMPARE(run.err, QString());
    // On success the program prints the path it wrote plus a newline, and nothing on standard
    // error.
    QCOMPARE(run.out, output + QLatin1Char('\n'));
    // Report.pdf must be the folder's only entry, so no temporary file stays beside it.
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("Report.pdf")}); // no temporary file stays
    QFile pdf(output);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // The file must start with the PDF header and, ignoring trailing whitespace, end with the
    // %%EOF marker.
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
}

// A company name wider than the header's company field is cut on every page: r01 pdf
// says so on standard error once, under the field's printed heading, with the pages
// and the whole name, and succeeds.
void TestReportData::pdfWarnsOfEachCutText()
{
    data::Connection &c = database(data::Dialect::Sqlite);
    buildPdfDays();
    // The name holds double quotes, which the warning must escape, and is long enough to be cut in
    // the header's company field.
    const QString longName = QStringLiteral("Frigorífico Alfa Indústria e Comércio de Carnes \"Matriz\" do Vale do Paranapanema e Região Ltda");
    const auto rename = [&c](const QString &name) {
        const QString table = data::qualified(c.dialect(), QStringLiteral("talvo_fis"), QStringLiteral("empresa"));
        data::Query update(c, QStringList{QStringLiteral("update %1 set razao_social = :nome where codigo_empresa = 1").arg(table)});
        update.setText(QStringLiteral("nome"), name);
        update.execute();
    };
    rename(longName);
    // The destructor puts the short name back even when a check below returns early, because the
    // database is shared with the other tests.
    struct Restore
    {
        std::function<void()> undo;
        ~Restore() { undo(); }
    } restore{[&rename] { rename(QStringLiteral("Frigorífico Alfa")); }};

    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("Report.pdf"));
    const Run run = runR01({QStringLiteral("pdf"), QStringLiteral("--server"), c.param(QLatin1String(data::Connection::DatabaseParam)),
                            QStringLiteral("--user"), QStringLiteral("postgres"), QStringLiteral("--line"), QStringLiteral("10"),
                            QStringLiteral("--date"), QStringLiteral("13/07/2026"), QStringLiteral("--output"), output});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, output + QLatin1Char('\n'));
    // Runs pdfinfo on the written file and reads its report as UTF-8 to learn the page count.
    const QString pages = QString::fromUtf8([&] {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {output});
        info.waitForFinished(testsupport::ProcessWaitMs);
        return info.readAllStandardOutput();
    }());
    // From a line such as "Pages:          3", takes the text after "Pages:" up to the line end
    // and trims it, giving 3. Without such a line the result is 0, which fails the check below.
    const int pageCount = pages.section(QStringLiteral("Pages:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    QVERIFY2(pageCount >= 1, qPrintable(pages));
    // One page is written "na página 1" and two "nas páginas 1, 2"; three or more form a range
    // with an en dash, so 4 gives "nas páginas 1–4".
    const QString where = pageCount == 1 ? QStringLiteral("na página 1")
        : pageCount == 2                 ? QStringLiteral("nas páginas 1, 2")
                                         : QStringLiteral("nas páginas 1–%1").arg(pageCount);
    // The whole name follows "1 - ", with each '"' written as \".
    const QStringList expected{QStringLiteral("r01: aviso: texto cortado %1, campo Empresa: \"1 - %2\"")
                                   .arg(where, QString(longName).replace(QLatin1Char('"'), QLatin1String("\\\"")))};
    // Empty pieces are dropped, so standard error must hold exactly this one warning line.
    QCOMPARE(run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
}

// Control characters in the database's texts (a company and a line named to retitle and
// clear a terminal, a right-to-left override, a C1 code, a NUL, a backslash) reach
// neither standard output nor standard error as they are: every output and the cut-text
// warnings write them as escapes, and the rest of the text after a NUL survives.
void TestReportData::controlCharactersAreEscaped_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the command's server and user
    QTest::addColumn<bool>("onStandardError");  // where the escaped text appears
    QTest::addColumn<QString>("expected");      // {company}: the escaped company name
    const QStringList day{QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"), QStringLiteral("13/07/2026")};
    const QString line = QStringLiteral("Abate \\x1b]0;x\\x07\\x1b[2J\\u202e\\x00 Bovinos");
    // The leading '\n' ties the match to the first data row after the header, and the trailing tab
    // to the end of the line column.
    QTest::newRow("rows-tsv") << QStringList{QStringLiteral("rows")} + day << false << QStringLiteral("\n1 - {company}\t1\t10 - ") + line + QLatin1Char('\t');
    QTest::newRow("rows-csv") << QStringList{QStringLiteral("rows")} + day + QStringList{QStringLiteral("--format"), QStringLiteral("csv")} << false
                              << QStringLiteral("\n1 - {company},1,10 - ") + line + QLatin1Char(',');
    const QStringList legendDay{QStringLiteral("legends"), QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"), QStringLiteral("15/07/2026")};
    const QString destination = QStringLiteral("\tME\tMercado \\x1b[5m\\x00Externo\\u2066\t");
    QTest::newRow("legends-tsv") << legendDay << false << destination;
    // The csv form is the same text with commas for tabs. None of these texts holds a comma or a
    // quote, so csv leaves them unquoted.
    QTest::newRow("legends-csv") << legendDay + QStringList{QStringLiteral("--format"), QStringLiteral("csv")} << false
                                 << QString(destination).replace(QLatin1Char('\t'), QLatin1Char(','));
    QTest::newRow("lines-tsv") << QStringList{QStringLiteral("lines")} << false << QStringLiteral("\n10\t1\t") + line + QLatin1Char('\n');
    // csv lines end in "\r\n", tsv lines in "\n".
    QTest::newRow("lines-csv") << QStringList{QStringLiteral("lines"), QStringLiteral("--format"), QStringLiteral("csv")} << false
                               << QStringLiteral("\n10,1,") + line + QStringLiteral("\r\n");
    // The workbook keeps the text as it is, but for the NUL, which no cell may hold.
    QTest::newRow("rows-xlsx-leaves-out-the-nul-alone") << QStringList{QStringLiteral("rows")} + day + QStringList{QStringLiteral("--format"), QStringLiteral("xlsx"), QStringLiteral("--output"), QStringLiteral("{dir}/R01.xlsx")}
                                                        << false << QStringLiteral("{workbook}");
    // Only the pdf run writes the escaped name, and it does so to standard error, in its cut-text
    // warning.
    QTest::newRow("pdf-cut-text-warning") << QStringList{QStringLiteral("pdf")} + day + QStringList{QStringLiteral("--output"), QStringLiteral("{dir}/Report.pdf")} << true
                                          << QStringLiteral("campo Empresa: \"1 - {company}\"\n");
}

void TestReportData::controlCharactersAreEscaped()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, onStandardError);
    QFETCH(QString, expected);
    data::Connection &c = database(data::Dialect::Sqlite);
    buildPdfDays();
    // Besides its control characters, the name has a tail long enough for the pdf header to cut
    // it, which the cut-text row needs.
    const QString company = QStringLiteral("Alfa \x1b]0;x\x07\x1b[2J \u202e\u0085 Z") + QChar(0)
        + QStringLiteral("Y \\ Indústria e Comércio de Carnes do Vale do Paranapanema e Região Ltda");
    const QString companyEscaped = QStringLiteral("Alfa \\x1b]0;x\\x07\\x1b[2J \\u202e\\x85 Z\\x00Y \\\\ Indústria e Comércio de Carnes do Vale do Paranapanema e Região Ltda");
    const QString lineName = QStringLiteral("Abate \x1b]0;x\x07\x1b[2J\u202e") + QChar(0) + QStringLiteral(" Bovinos");
    const QString destination = QStringLiteral("Mercado \x1b[5m") + QChar(0) + QStringLiteral("Externo\u2066");
    // Schema, table, column and condition go into the update text as they are; only the new name
    // is bound.
    struct Renamed
    {
        const char *schema, *table, *column, *where;
        QString name, original;
    };
    const Renamed renamed[] = {
        {"talvo_fis", "empresa", "razao_social", "codigo_empresa = 1", company, QStringLiteral("Frigorífico Alfa")},
        {"talvo_pcp", "linha_producao", "descricao", "id_linha_producao = 10", lineName, QStringLiteral("Abate Bovinos")},
        {"talvo_pec", "destino_abate", "descricao", "sigla = 'ME'", destination, QStringLiteral("Mercado Externo")},
    };
    // back selects the original names. It runs with false before the program and with true from
    // Restore's destructor, even when a check returns early.
    const auto rename = [&c, &renamed](bool back) {
        for (const Renamed &r : renamed) {
            data::Query update(c, QStringList{QStringLiteral("update %1 set %2 = :nome where %3")
                                                  .arg(data::qualified(c.dialect(), QLatin1String(r.schema), QLatin1String(r.table)),
                                                       QLatin1String(r.column), QLatin1String(r.where))});
            update.setText(QStringLiteral("nome"), back ? r.original : r.name);
            update.execute();
        }
    };
    rename(false);
    struct Restore
    {
        std::function<void()> undo;
        ~Restore() { undo(); }
    } restore{[&rename] { rename(true); }};

    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("{dir}"), dir.path());
    // The command goes first, then the database and user, then the row's own options.
    const QString command = arguments.takeFirst();
    const Run run = runR01(QStringList{command, QStringLiteral("--server"), c.param(QLatin1String(data::Connection::DatabaseParam)),
                                       QStringLiteral("--user"), QStringLiteral("postgres")} + arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    if (expected == QLatin1String("{workbook}")) {
        const QJsonArray sheets = testsupport::readWorkbook(dir.filePath(QStringLiteral("R01.xlsx")));
        QVERIFY(!sheets.isEmpty());
        const QJsonObject report = sheets.first().toObject();
        QCOMPARE(report.value(QStringLiteral("name")).toString(), QStringLiteral("Relatório"));
        // XLSX stores a control character as _xHHHH_; read back, it is that character.
        const QJsonArray cells = report.value(QStringLiteral("cells")).toArray();
        // The company column is found by its header "Empresa" in the first row rather than by
        // position.
        int companyColumn = -1;
        for (int column = 0; column < cells.at(0).toArray().size(); ++column) {
            if (cells.at(0).toArray().at(column).toObject().value(QStringLiteral("v")).toString() == QLatin1String("Empresa"))
                companyColumn = column;
        }
        QVERIFY(companyColumn >= 0);
        // Row 1 is the first data row.
        QString cell = cells.at(1).toArray().at(companyColumn).toObject().value(QStringLiteral("v")).toString();
        // Each _xHHHH_ with uppercase hex is turned back into its character, searching again from
        // where the last replacement began, so "_x001B_" becomes ESC.
        static const QRegularExpression stored(QStringLiteral("_x([0-9A-F]{4})_"));
        for (QRegularExpressionMatch m = stored.match(cell); m.hasMatch(); m = stored.match(cell, m.capturedStart()))
            cell.replace(m.capturedStart(), m.capturedLength(), QChar(char16_t(m.captured(1).toUShort(nullptr, 16))));
        // The cell must equal "1 - " followed by the name with only its NUL removed.
        QCOMPARE(cell, QStringLiteral("1 - ") + QString(company).remove(QChar(0)));
    } else {
        const QString text = onStandardError ? run.err : run.out;
        // {company} is replaced by the escaped name before the search.
        QVERIFY2(text.contains(QString(expected).replace(QLatin1String("{company}"), companyEscaped)), qPrintable(text));
    }
    // Nothing a terminal acts on but the line ends and the separators of the format.
    for (const QString &stream : {run.out, run.err}) {
        for (const QChar ch : stream) {
            const char16_t u = ch.unicode();
            // Flags C0 controls, DEL and the C1 range, U+2028 to U+202E (line and paragraph
            // separators and the bidirectional embeddings and overrides) and U+2066 to U+2069
            // (bidirectional isolates).
            const bool control = u < 0x20 || (u >= 0x7f && u <= 0x9f) || (u >= 0x2028 && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
            QVERIFY2(!control || ch == QLatin1Char('\n') || ch == QLatin1Char('\t') || ch == QLatin1Char('\r'),
                     qPrintable(QStringLiteral("U+%1 in: %2").arg(u, 4, 16, QLatin1Char('0')).arg(stream)));
        }
    }
}

// A day without rows: r01 pdf writes its one page (the header and the notice) and r01
// rows the header alone, each with one warning line on standard error, and both succeed.
void TestReportData::noRowsWarnsOnce_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("pdf-notice-page") << QStringLiteral("pdf");
    QTest::newRow("rows-header-alone") << QStringLiteral("rows");
}

void TestReportData::noRowsWarnsOnce()
{
    QFETCH(QString, command);
    data::Connection &c = database(data::Dialect::Sqlite);
    buildPdfDays();
    QTemporaryDir dir;
    // 14 January 2020 is a day no builder used, so the run finds no rows.
    QStringList args{command, QStringLiteral("--server"), c.param(QLatin1String(data::Connection::DatabaseParam)), QStringLiteral("--user"),
                     QStringLiteral("postgres"), QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"), QStringLiteral("14/01/2020")};
    if (command == QLatin1String("pdf"))
        args << QStringLiteral("--output") << dir.filePath(QStringLiteral("Report.pdf"));
    const Run run = runR01(args);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Both commands print exactly one warning, naming the line and the day.
    QCOMPARE(run.err, QStringLiteral("r01: aviso: nenhum registro para a linha 10 em 14/01/2020\n"));
    // For pdf the file must still be written and non-empty, holding the one notice page.
    if (command == QLatin1String("rows"))
        QCOMPARE(run.out.count(QLatin1Char('\n')), 1); // the header
    else
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Report.pdf"))).size() > 0);
}
