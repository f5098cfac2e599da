// The whole report of the demo day, made by the real r01 program on each engine and read
// back with poppler's tools.
#include "data/connection.h"
#include "data/pgconninfo.h"
#include "engine/units.h"
#include "hostdbsetup/demogenerator.h"
#include "support/hostdbfixture.h"
#include "support/testdatabases.h"
#include "support/patience.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using data::Dialect;

Q_DECLARE_METATYPE(data::Dialect)

namespace {

// A login of this program's own: logins belong to the whole server, and other test
// programs running beside this one give theirs other passwords.
const QString DemoUser = QStringLiteral("r01_demo_ponta");
const QString DemoPassword = QStringLiteral("demo-pass");
constexpr double PointsPerMm = engine::units::kPointsPerMm;
constexpr double LeftMarginMm = 6.35;

struct Word
{
    int page;
    QString text;
    double xMinMm, yMinMm, xMaxMm;
};

QString run(const QString &program, const QStringList &args, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForFinished(testsupport::ProcessWaitMs) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every word of the PDF with its page (1-based) and box in mm from the paper's corner.
QList<Word> words(const QString &pdf)
{
    QList<Word> result;
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            Word w{page, {}, a.value(QLatin1String("xMin")).toDouble() / PointsPerMm, a.value(QLatin1String("yMin")).toDouble() / PointsPerMm,
                   a.value(QLatin1String("xMax")).toDouble() / PointsPerMm};
            w.text = xml.readElementText();
            result << w;
        }
    }
    return result;
}

const Word *find(const QList<Word> &all, const QString &text, int page = 0)
{
    for (const Word &w : all) {
        if (w.text == text && (page == 0 || w.page == page))
            return &w;
    }
    return nullptr;
}

} // namespace

class TestR01EndToEnd : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QHash<int, QString> m_pdf;     // per engine
    QHash<int, QString> m_firstRow; // the first report row as r01 rows prints it

    QHash<int, QString> m_server;   // the --server value per engine
    std::vector<std::unique_ptr<data::Connection>> m_owners;
    QHash<int, data::Connection *> m_ownerOf; // the database owner's connection per engine

    static QProcessEnvironment environment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("R01_ROLE_PASSWORD"), hostdbtest::RolePassword);
        environment.insert(QStringLiteral("R01_PASSWORD"), DemoPassword);
        return environment;
    }

    static QString r01() { return qEnvironmentVariable("R01_BUILD_DIR") + QStringLiteral("/r01"); }

    // The demo database of the engine, made on first use; the arguments that every
    // command of the demo day takes.
    QStringList demoDay(Dialect dialect)
    {
        if (!m_server.contains(int(dialect))) {
            QString database;
            auto owner = hostdbtest::installedDatabase(dialect, QStringLiteral("r01_endtoend_") + testsupport::engineName(dialect), m_dir, &database);
            hostdb::DemoOptions options;
            options.demoUser = DemoUser; // may see companies 1 and 2
            hostdb::DemoGenerator(options).write(*owner);
            QString server = database;
            if (dialect == Dialect::Postgres) {
                hostdbtest::loginConnection(*owner, database, DemoUser, DemoPassword); // the demo login
                server = testsupport::postgresTcpUri(DemoUser, QString(), data::parsePgConnInfo(database).dbname);
            }
            owner->close();
            m_server.insert(int(dialect), server);
            m_ownerOf.insert(int(dialect), owner.get());
            m_owners.push_back(std::move(owner));
        }
        return {QStringLiteral("--server"), m_server.value(int(dialect)), QStringLiteral("--user"), DemoUser, QStringLiteral("--company"),
                QStringLiteral("1"), QStringLiteral("--line"), QStringLiteral("101"), QStringLiteral("--date"), QStringLiteral("15/12/2026")};
    }

    QString makePdf(Dialect dialect)
    {
        if (m_pdf.contains(int(dialect)))
            return m_pdf.value(int(dialect));
        const QStringList common = demoDay(dialect);
        const QString pdf = m_dir.filePath(testsupport::engineName(dialect) + QStringLiteral(".pdf"));
        run(r01(), QStringList{QStringLiteral("pdf")} + common + QStringList{QStringLiteral("--output"), pdf}, environment());
        const QStringList rows = run(r01(), QStringList{QStringLiteral("rows")} + common, environment()).split(QLatin1Char('\n'));
        m_firstRow.insert(int(dialect), rows.value(1));
        m_pdf.insert(int(dialect), pdf);
        return pdf;
    }

private Q_SLOTS:
    void pageSetUpAndFonts_data() { testsupport::addEngineRows(); }
    void pageSetUpAndFonts()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        const QString pdf = makePdf(dialect);
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+841\\.89 x 595\\.28 pts \\(A4\\)|Page size:\\s+842 x 595 pts \\(A4\\)"))), qPrintable(info));
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Encrypted:\\s+no"))));
        QVERIFY(info.contains(QStringLiteral("R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral")));
        const QStringList fonts = run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString &font : fonts) {
            const QStringList columns = font.simplified().split(QLatin1Char(' '));
            QVERIFY2(columns.size() >= 5 && columns.at(columns.size() - 5) == QLatin1String("yes"), qPrintable(font)); // "emb"
        }
    }

    void textsWhereTheLayoutPutsThem_data() { testsupport::addEngineRows(); }
    void textsWhereTheLayoutPutsThem()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        const QList<Word> all = words(makePdf(dialect));
        const int pages = all.isEmpty() ? 0 : all.last().page;
        QVERIFY(pages >= 2);
        for (int page = 1; page <= pages; ++page) {
            // The title, right-aligned, ends at the right edge of its box; the first
            // column heading starts where its label does.
            const Word *title = find(all, QStringLiteral("Curral"), page);
            QVERIFY2(title, qPrintable(QString::number(page)));
            QVERIFY2(qAbs(title->xMaxMm - (LeftMarginMm + 107.421 + 175.155)) < 0.5, qPrintable(QString::number(title->xMaxMm)));
            const Word *lote = find(all, QStringLiteral("Lote"), page);
            QVERIFY(lote);
            QVERIFY2(qAbs(lote->xMinMm - (LeftMarginMm + 0.794)) < 0.5, qPrintable(QString::number(lote->xMinMm)));
            const Word *emissao = find(all, QStringLiteral("Emissão:"), page);
            QVERIFY2(emissao, "company 1 prints the emission date on every page");
        }
        const Word *total = find(all, QStringLiteral("Geral"));
        QVERIFY(total);
        QVERIFY(find(all, QStringLiteral("Habilitações")));
        QVERIFY(find(all, QStringLiteral("Desclassificação")));

        // The first lot's owner sits in the owner's column of page 1.
        const QStringList first = m_firstRow.value(int(dialect)).split(QLatin1Char('\t'));
        const QString owner = first.value(8).trimmed();
        if (!owner.isEmpty()) {
            const Word *word = find(all, owner.split(QLatin1Char(' ')).first(), 1);
            QVERIFY2(word, qPrintable(owner));
            QVERIFY(word->xMinMm > LeftMarginMm + 45.508 && word->xMaxMm < LeftMarginMm + 80.698);
        }
    }

    void bothEnginesPrintTheSameReport()
    {
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        auto text = [](const QString &pdf) {
            QString layout = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            static const QRegularExpression emission(QStringLiteral("Emissão:\\s+\\S+ \\S+"));
            return layout.replace(emission, QStringLiteral("Emissão:"));
        };
        QCOMPARE(text(makePdf(Dialect::Postgres)), text(makePdf(Dialect::Sqlite)));
    }

    // The server ends the run's session while the run waits for a table that a second
    // session holds locked: in the report query, at the scratch table (the session set-up
    // clears rows of ended sessions there before the staging writes it), reading the
    // emission flag, and in the reasons legend that is read while the pages are composed.
    void backendTerminatedMidRun_data()
    {
        QTest::addColumn<QString>("lockedTable");
        QTest::addColumn<bool>("oldReport"); // a report from an earlier run is at the output path
        QTest::newRow("during-the-report-query") << "talvo_pec.lote_abate" << false;
        QTest::newRow("at-the-scratch-table") << "talvo.clausula_in" << true;
        QTest::newRow("reading-the-emission-flag") << "talvo_pec.parametros" << false;
        QTest::newRow("during-the-reasons-legend-while-composing") << "talvo_pec.motivo_abate_sanitario" << true;
    }

    void backendTerminatedMidRun()
    {
        QFETCH(QString, lockedTable);
        QFETCH(bool, oldReport);
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        const QStringList common = demoDay(Dialect::Postgres);
        data::Connection &owner = *m_ownerOf.value(int(Dialect::Postgres));
        owner.ensureOpen();
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("Report.pdf"));
        if (oldReport) {
            QFile old(output);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        const QStringList pdf = QStringList{QStringLiteral("pdf")} + common + QStringList{QStringLiteral("--output"), output};

        QSqlDatabase locker = owner.database();
        QVERIFY(locker.transaction());
        QSqlQuery lock(locker);
        QVERIFY2(lock.exec(QStringLiteral("lock table %1 in access exclusive mode").arg(lockedTable)), qPrintable(lock.lastError().text()));
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(r01(), pdf);
        int terminated = 0;
        const QDeadlineTimer deadline(testsupport::ProcessWaitMs);
        while (terminated == 0 && !deadline.hasExpired() && process.state() != QProcess::NotRunning) {
            QSqlQuery kill(locker);
            // The activity view is read once per transaction unless its snapshot is dropped.
            QVERIFY2(kill.exec(QStringLiteral("select pg_stat_clear_snapshot()")), qPrintable(kill.lastError().text()));
            QVERIFY2(kill.exec(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity"
                                              " where datname = current_database() and pid <> pg_backend_pid() and wait_event_type = 'Lock'")),
                     qPrintable(kill.lastError().text()));
            while (kill.next())
                terminated += kill.value(0).toBool() ? 1 : 0;
            if (terminated == 0)
                process.waitForFinished(50);
        }
        QVERIFY(locker.rollback());
        QVERIFY(process.waitForFinished(testsupport::ProcessWaitMs));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(terminated == 1, qPrintable(QStringLiteral("no run waited for %1: %2").arg(lockedTable, err)));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(err.count(QLatin1Char('\n')) == 1, qPrintable(err));
        QVERIFY2(err.startsWith(QLatin1String("r01: ")) && err.contains(QLatin1String("connection"), Qt::CaseInsensitive), qPrintable(err));
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), QString());
        // Nothing written, nothing destroyed, no temporary file left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 oldReport ? QStringList{QStringLiteral("Report.pdf")} : QStringList());
        if (oldReport) {
            QFile kept(output);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("old"));
        }

        // The next run succeeds.
        QCOMPARE(run(r01(), pdf, environment()), output + QLatin1Char('\n'));
        QVERIFY(run(QStringLiteral("pdfinfo"), {output}).contains(QLatin1String("R01 - Monitoramento")));
    }
};

QTEST_GUILESS_MAIN(TestR01EndToEnd)
#include "tst_r01endtoend.moc"
