// r01 print against a CUPS server of the test's own, whose queues print to files: the
// job a queue receives is the report that r01 pdf writes, page for page and word for
// word; every refusal is one line and a failing exit, and prints nothing.
#include "support/cupsserver.h"
#include "support/patience.h"
#include "support/programrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString RolePassword = QStringLiteral("PRINT0ROLE0PASSWORD0123456789");

// The text of every page of a PDF file, as poppler reads it, with the emission time of
// the page footers left out: two runs a minute apart print the same report.
QStringList pagesOf(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(testsupport::ProcessWaitMs) || pdftotext.exitCode() != 0)
        return {QStringLiteral("pdftotext failed on %1").arg(pdf)};
    QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression emission(QStringLiteral("Emissão: [0-9/]+ [0-9:]+"));
    text.replace(emission, QStringLiteral("Emissão: -"));
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_cups.start(), qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.addFileQueue(QStringLiteral("expedicao"), true), qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.addFileQueue(QStringLiteral("curral")), qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.addFileQueue(QStringLiteral("parada")), qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.rejectJobs(QStringLiteral("parada"), QStringLiteral("em manutenção")), qPrintable(m_cups.errorText()));
        QVERIFY(m_home.isValid());
        m_database = m_home.filePath(QStringLiteral("demo.sqlite"));
        testsupport::programOutput(testsupport::r01Program(), {QStringLiteral("demo-db"), QStringLiteral("--server"), m_database,
                                                               QStringLiteral("--head"), QStringLiteral("400")}, environment());
        m_reference = m_home.filePath(QStringLiteral("reference.pdf"));
        testsupport::programOutput(testsupport::r01Program(), reportArguments(QStringLiteral("pdf")) + QStringList{QStringLiteral("--output"), m_reference},
                                   environment());
    }

    // The printed job is the report: the same pages with the same words as r01 pdf's, on
    // the queue named or the default one, with the copies asked for.
    void printsTheReportOnTheQueue_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("copies");
        QTest::newRow("named-queue-two-copies") << QStringList{QStringLiteral("--printer"), QStringLiteral("curral"), QStringLiteral("--copies"), QStringLiteral("2")}
                                                << QStringLiteral("curral") << QStringLiteral("2");
        QTest::newRow("default-queue-one-copy") << QStringList() << QStringLiteral("expedicao") << QStringLiteral("1");
    }

    void printsTheReportOnTheQueue()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, queue);
        QFETCH(QString, copies);
        const testsupport::ProgramRun run = testsupport::runProgram(testsupport::r01Program(), reportArguments(QStringLiteral("print")) + options, environment());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // It says the job as lp would: "queue-N".
        const QRegularExpressionMatch job = QRegularExpression(QStringLiteral("^%1-([0-9]+)\\n$").arg(queue)).match(run.out);
        QVERIFY2(job.hasMatch(), qPrintable(run.out));
        const QString printed = m_cups.jobFile(queue, job.captured(1).toInt());
        R01_TRY_VERIFY(QFileInfo::exists(printed));
        QFile copiesFile(m_cups.copiesFile(queue, job.captured(1).toInt()));
        QVERIFY(copiesFile.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(copiesFile.readAll()).trimmed(), copies);
        const QStringList reference = pagesOf(m_reference);
        QVERIFY2(reference.size() >= 2, "the demo day fills more than one page");
        QCOMPARE(pagesOf(printed), reference);
    }

    // Nothing printed, one line said, a failing exit: for a queue that does not exist, no
    // default queue, a queue that refuses jobs, no server, and copies out of range.
    void refusalsAreOneLine_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("withDefault");
        QTest::addColumn<bool>("withServer");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error"); // the start of the one line
        const auto printer = [](const char *name) { return QStringList{QStringLiteral("--printer"), QLatin1String(name)}; };
        const auto copies = [](const char *count) { return QStringList{QStringLiteral("--copies"), QLatin1String(count)}; };
        QTest::newRow("queue-that-does-not-exist") << printer("nenhuma") << true << true << 1 << QStringLiteral("r01: a impressora \"nenhuma\" não existe\n");
        QTest::newRow("no-default-queue") << QStringList() << false << true << 1
                                          << QStringLiteral("r01: nenhuma impressora padrão está definida (indique uma com --printer)\n");
        QTest::newRow("queue-that-refuses-jobs") << printer("parada") << true << true << 1
                                                 << QStringLiteral("r01: a impressora \"parada\" recusou o trabalho: ");
        QTest::newRow("no-print-server") << printer("curral") << true << false << 1 << QStringLiteral("r01: não é possível alcançar o servidor de impressão \"");
        QTest::newRow("no-copies") << copies("0") << true << true << 2 << QStringLiteral("r01: --copies aceita um número de cópias de 1 a 999, não \"0\"");
        QTest::newRow("too-many-copies") << copies("1000") << true << true << 2 << QStringLiteral("r01: --copies aceita um número de cópias de 1 a 999, não \"1000\"");
        QTest::newRow("copies-not-a-number") << copies("2x") << true << true << 2 << QStringLiteral("r01: --copies aceita um número de cópias de 1 a 999, não \"2x\"");
    }

    void refusalsAreOneLine()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, withDefault);
        QFETCH(bool, withServer);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        QProcessEnvironment env = environment();
        QTemporaryDir elsewhere;
        if (!withServer)
            env.insert(QStringLiteral("CUPS_SERVER"), elsewhere.filePath(QStringLiteral("no-server.sock")));
        if (!withDefault) {
            // A server without a default destination: a second one of the test's own.
            m_serverWithoutDefault = std::make_unique<testsupport::CupsServer>();
            QVERIFY2(m_serverWithoutDefault->start(), qPrintable(m_serverWithoutDefault->errorText()));
            QVERIFY2(m_serverWithoutDefault->addFileQueue(QStringLiteral("curral")), qPrintable(m_serverWithoutDefault->errorText()));
            env = m_serverWithoutDefault->clientEnvironment(env);
        }
        const QStringList printedBefore = m_cups.printedFiles();
        const testsupport::ProgramRun run = testsupport::runProgram(testsupport::r01Program(), reportArguments(QStringLiteral("print")) + options, env);
        QVERIFY2(run.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err)));
        QVERIFY2(run.err.startsWith(error), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QCOMPARE(run.out, QString());
        QCOMPARE(m_cups.printedFiles(), printedBefore);
        if (m_serverWithoutDefault)
            QCOMPARE(m_serverWithoutDefault->printedFiles(), QStringList());
        m_serverWithoutDefault.reset();
    }

    // The morning job as the README's timer and crontab line run it: yesterday's report,
    // printed on the queue set and kept as a PDF file and a workbook named after the day.
    void morningJobPrintsAndKeepsYesterday()
    {
        QTemporaryDir kept;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("R01_SERVER"), m_database);
        env.insert(QStringLiteral("R01_USER"), QStringLiteral("r01_demo"));
        env.insert(QStringLiteral("R01_COMPANY"), QStringLiteral("1"));
        env.insert(QStringLiteral("R01_LINE"), QStringLiteral("101"));
        env.insert(QStringLiteral("R01_PRINTER"), QStringLiteral("curral"));
        env.insert(QStringLiteral("R01_FOLDER"), kept.filePath(QStringLiteral("relatorios")));
        env.insert(QStringLiteral("R01_PROGRAM"), testsupport::r01Program());
        const QStringList printedBefore = m_cups.printedFiles();
        const QDate before = QDate::currentDate().addDays(-1);
        const testsupport::ProgramRun run = testsupport::runProgram(QDir(qEnvironmentVariable("R01_SOURCE_DIR")).filePath(QStringLiteral("dist/r01-manha")),
                                                                    {}, env);
        const QDate after = QDate::currentDate().addDays(-1);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QDir folder(kept.filePath(QStringLiteral("relatorios")));
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        const auto named = [](const QDate &day) {
            const QString name = QStringLiteral("R01 %1 linha 101").arg(day.toString(Qt::ISODate));
            return QStringList{name + QStringLiteral(".pdf"), name + QStringLiteral(".xlsx")};
        };
        QVERIFY2(files == named(before) || files == named(after), qPrintable(files.join(QLatin1String(", "))));
        // The day has no slaughter in the demo database: one blank page, and the warning.
        QVERIFY2(run.err.contains(QStringLiteral("r01: aviso: nenhum registro para a linha 101 em ")), qPrintable(run.err));
        // r01 print said its job last: that job arrives whole, with the kept PDF's page.
        const QRegularExpressionMatch job = QRegularExpression(QStringLiteral("\ncurral-([0-9]+)\n$")).match(run.out);
        QVERIFY2(job.hasMatch(), qPrintable(run.out));
        const QString printed = m_cups.jobFile(QStringLiteral("curral"), job.captured(1).toInt());
        R01_TRY_VERIFY(QFileInfo::exists(printed));
        QVERIFY(!printedBefore.contains(QFileInfo(printed).fileName()));
        const QStringList keptPages = pagesOf(folder.filePath(files.first()));
        QCOMPARE(keptPages.size(), 1);
        QCOMPARE(pagesOf(printed), keptPages);
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("R01_ROLE_PASSWORD"), RolePassword);
        return m_cups.clientEnvironment(env);
    }

    QStringList reportArguments(const QString &command) const
    {
        return {command, QStringLiteral("--server"), m_database, QStringLiteral("--user"), QStringLiteral("r01_demo"), QStringLiteral("--company"),
                QStringLiteral("1"), QStringLiteral("--line"), QStringLiteral("101"), QStringLiteral("--date"), QStringLiteral("15/12/2026")};
    }

    testsupport::CupsServer m_cups;
    std::unique_ptr<testsupport::CupsServer> m_serverWithoutDefault;
    QTemporaryDir m_home;
    QString m_database;
    QString m_reference;
};

QTEST_GUILESS_MAIN(TestPrint)
#include "tst_print.moc"
