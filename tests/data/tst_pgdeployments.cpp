// PostgreSQL as installations run it, with the real servers the test makes from the
// project's scripts: Debian's PgBouncer in both pool modes, a hot standby made with
// pg_basebackup -R, a server that speaks TLS with a certificate from a CA made here; and
// a lock held by another session, on both engines, waited for within the setting and
// cancelled on the server when the program is stopped.

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/pgconninfo.h"
#include "data/query.h"
#include "support/patience.h"
#include "support/programrun.h"
#include "support/testdatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <csignal>
#include <functional>
#include <future>
#include <memory>

using data::Connection;
using data::Dialect;

Q_DECLARE_METATYPE(data::Dialect)

namespace {

const QString DemoUser = QStringLiteral("r01_demo");
const QString DemoPassword = QStringLiteral("r01-demo-2026");
const QString DemoRolePassword = QStringLiteral("TALVODEMO2026R01ROLEUSER00001");
// The demo day alone, small enough to make quickly.
const QStringList SmallDemo = {QStringLiteral("--head"), QStringLiteral("300"), QStringLiteral("--days"), QStringLiteral("1")};
const QStringList DayOfLine101 = {QStringLiteral("--user"), DemoUser, QStringLiteral("--company"), QStringLiteral("1"),
                                  QStringLiteral("--line"), QStringLiteral("101"), QStringLiteral("--date"), QStringLiteral("15/12/2026")};

// A server beside the test's own, made by a helper of scripts/pg-server.sh and ended
// with the object.
class ExtraServer
{
public:
    ExtraServer(const QString &helper, const QStringList &arguments)
    {
        const data::PgConnInfo admin = data::parsePgConnInfo(testsupport::postgresAdminUri());
        QProcess shell;
        shell.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), QStringLiteral("source \"$0\" && %1 \"$@\"").arg(helper),
                                                        QStringLiteral(R01_SOURCE_DIR "/scripts/pg-server.sh"), admin.host,
                                                        QString::number(admin.port)}
                                                + arguments);
        shell.waitForFinished(testsupport::ProcessWaitMs);
        const QStringList words = QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        m_error = QString::fromUtf8(shell.readAllStandardError());
        if (shell.exitCode() == 0 && words.size() == 2) {
            m_folder = words.at(0).trimmed();
            m_port = words.at(1).trimmed().toInt();
        }
    }
    ~ExtraServer()
    {
        if (!m_folder.isEmpty())
            QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("source \"$0\" && r01_pg_extra_stop \"$1\""),
                                                       QStringLiteral(R01_SOURCE_DIR "/scripts/pg-server.sh"), m_folder});
    }
    Q_DISABLE_COPY(ExtraServer)

    bool started() const { return m_port > 0; }
    QString error() const { return m_error; }
    QString folder() const { return m_folder; }
    int port() const { return m_port; }

private:
    QString m_folder;
    int m_port = 0;
    QString m_error;
};

// The demo login's URI for a database on 127.0.0.1:port, with further settings.
QString demoUri(int port, const QString &dbname, const QList<std::pair<QString, QString>> &settings = {})
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port);
    url.setUserName(DemoUser);
    url.setPassword(DemoPassword);
    url.setPath(QLatin1Char('/') + dbname);
    QUrlQuery query;
    for (const auto &[key, value] : settings)
        query.addQueryItem(key, value);
    url.setQuery(query);
    return url.toString();
}

QProcessEnvironment programEnvironment(const QMap<QString, QString> &extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("R01_ROLE_PASSWORD"), DemoRolePassword);
    environment.remove(QStringLiteral("R01_PASSWORD"));
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        environment.insert(it.key(), it.value());
    return environment;
}

// The superuser's session on the test server, in the demo database.
std::unique_ptr<Connection> adminSession(const QString &dbname)
{
    auto admin = std::make_unique<Connection>(QStringLiteral("admin"));
    admin->setParam(QLatin1String(Connection::DatabaseParam), testsupport::postgresAdminUri(dbname));
    admin->open();
    return admin;
}

int countOf(Connection &connection, const QString &sql)
{
    data::Query query(connection, QStringList{sql});
    query.open();
    return query.value(0, 0).toInt();
}

// Other than the one that counts them.
const QString ServerPreparedStatements = QStringLiteral("select count(*) from pg_prepared_statements where statement not like '%pg_prepared_statements%'");
const QString DemoSessionsWaitingOnALock = QStringLiteral(
    "select count(*) from pg_stat_activity where usename = 'r01_demo' and wait_event_type = 'Lock'");

} // namespace

class TestPgDeployments : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_pgDatabase;     // the demo database on the test server (its name)
    QString m_sqliteDatabase; // the demo database file
    QString m_directRows;     // r01 rows straight to the server
    std::unique_ptr<ExtraServer> m_tls;

    QString demoDatabase(Dialect dialect)
    {
        if (dialect == Dialect::Sqlite) {
            if (m_sqliteDatabase.isEmpty()) {
                const QString file = m_dir.filePath(QStringLiteral("demo.sqlite"));
                testsupport::programOutput(testsupport::r01Program(), QStringList{QStringLiteral("demo-db"), QStringLiteral("--server"), file} + SmallDemo,
                                           programEnvironment());
                m_sqliteDatabase = file;
            }
            return m_sqliteDatabase;
        }
        if (m_pgDatabase.isEmpty()) {
            const QString target = testsupport::freshDatabase(dialect, QStringLiteral("demo"), m_dir);
            testsupport::programOutput(testsupport::r01Program(), QStringList{QStringLiteral("demo-db"), QStringLiteral("--server"), target} + SmallDemo,
                                       programEnvironment({{QStringLiteral("R01_PASSWORD"), DemoPassword}}));
            m_pgDatabase = data::parsePgConnInfo(target).dbname;
        }
        return m_pgDatabase;
    }

    QString directServer(Dialect dialect)
    {
        return dialect == Dialect::Sqlite ? demoDatabase(dialect)
                                          : demoUri(data::parsePgConnInfo(testsupport::postgresAdminUri()).port, demoDatabase(dialect));
    }

    QString directRows()
    {
        if (m_directRows.isEmpty())
            m_directRows = testsupport::programOutput(testsupport::r01Program(),
                                                      QStringList{QStringLiteral("rows"), QStringLiteral("--server"), directServer(Dialect::Postgres)} + DayOfLine101,
                                                      programEnvironment());
        return m_directRows;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    // Session pooling keeps one server session per client: concurrent runs give what
    // direct runs give. Transaction and statement pooling hand the server session on
    // after each transaction or statement: every one of the concurrent runs, each busy
    // with the pool while the others check it, refuses at once, naming the pool mode,
    // and leaves no prepared statement (nor anything else) on the pooled server sessions.
    void pgBouncerPoolModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("works");
        QTest::newRow("session-pooling-runs-as-direct") << QStringLiteral("session") << true;
        QTest::newRow("transaction-pooling-refused") << QStringLiteral("transaction") << false;
        QTest::newRow("statement-pooling-refused") << QStringLiteral("statement") << false;
    }

    void pgBouncerPoolModes()
    {
        QFETCH(QString, mode);
        QFETCH(bool, works);
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        const QString direct = directRows();
        QVERIFY(direct.count(QLatin1Char('\n')) > 1);
        ExtraServer bouncer(QStringLiteral("r01_pgbouncer_start"), {mode});
        QVERIFY2(bouncer.started(), qPrintable(bouncer.error()));
        const QString server = demoUri(bouncer.port(), demoDatabase(Dialect::Postgres));
        // Where the pool hands server sessions on, other clients keep them changing hands
        // while the runs check the pool: each sends short statements, one transaction
        // each, until it is stopped (or its script ends).
        std::vector<std::unique_ptr<QProcess>> poolLoad;
        if (!works) {
            const QString script = m_dir.filePath(QStringLiteral("pool-load.sql"));
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (int i = 0; i < 300000; ++i)
                file.write("select 1;\n");
            QVERIFY(file.flush());
            file.close();
            for (int i = 0; i < 8; ++i) {
                auto client = std::make_unique<QProcess>();
                client->setStandardOutputFile(QProcess::nullDevice());
                client->start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"), server, QStringLiteral("-f"), script});
                QVERIFY(client->waitForStarted());
                poolLoad.push_back(std::move(client));
            }
        }

        constexpr int Runs = 8;
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int i = 0; i < Runs; ++i) {
            auto run = std::make_unique<QProcess>();
            run->setProcessEnvironment(programEnvironment());
            const QString command = i % 2 ? QStringLiteral("rows") : QStringLiteral("legends");
            run->start(testsupport::r01Program(), QStringList{command, QStringLiteral("--server"), server} + DayOfLine101);
            runs.push_back(std::move(run));
        }
        const QString directLegends = testsupport::programOutput(
            testsupport::r01Program(), QStringList{QStringLiteral("legends"), QStringLiteral("--server"), directServer(Dialect::Postgres)} + DayOfLine101,
            programEnvironment());
        for (int i = 0; i < Runs; ++i) {
            QProcess &run = *runs.at(i);
            QVERIFY(run.state() == QProcess::NotRunning || run.waitForFinished(testsupport::ProcessWaitMs));
            const QString out = QString::fromUtf8(run.readAllStandardOutput());
            const QString err = QString::fromUtf8(run.readAllStandardError());
            if (works) {
                QVERIFY2(run.exitCode() == 0, qPrintable(err));
                QCOMPARE(out, i % 2 ? direct : directLegends);
            } else {
                QCOMPARE(run.exitCode(), 1);
                QVERIFY2(out.isEmpty(), qPrintable(out));
                QVERIFY2(err.contains(QLatin1String("PgBouncer")) && err.contains(QLatin1String("pool_mode = session")), qPrintable(err));
            }
        }
        for (const auto &client : poolLoad) {
            QVERIFY2(client->state() == QProcess::Running || client->exitCode() == 0, client->readAllStandardError().constData());
            client->kill();
            client->waitForFinished(testsupport::ProcessWaitMs);
        }
        // Nothing is left behind: no login keeps the role, and a session-pooled client
        // afterwards finds no prepared statement of the runs on its server session.
        if (works) {
            Connection afterwards(QStringLiteral("afterwards"));
            afterwards.setParam(QLatin1String(Connection::DatabaseParam), server);
            afterwards.open();
            QCOMPARE(countOf(afterwards, ServerPreparedStatements), 0);
        }
        auto admin = adminSession(demoDatabase(Dialect::Postgres));
        QCOMPARE(countOf(*admin, QStringLiteral("select count(*) from pg_auth_members m join pg_roles r on r.oid = m.roleid "
                                                "where r.rolname = 'talvo_user'")),
                 0);
    }

    // A hot standby refuses at once with one clear message, before the role is asked for.
    void hotStandbyRefused()
    {
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        const QString database = demoDatabase(Dialect::Postgres);
        ExtraServer standby(QStringLiteral("r01_pg_standby_start"), {});
        QVERIFY2(standby.started(), qPrintable(standby.error()));
        const testsupport::ProgramRun run = testsupport::runProgram(
            testsupport::r01Program(), QStringList{QStringLiteral("rows"), QStringLiteral("--server"), demoUri(standby.port(), database)} + DayOfLine101,
            programEnvironment());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("réplica somente de leitura")), qPrintable(run.err));
        QVERIFY2(!run.err.contains(QLatin1String("GRANT")), qPrintable(run.err));
    }

    // TLS: verify-full against the test's CA works and gives what a plain connection
    // gives; a CA that signed nothing is refused with a message that says so.
    void tlsServer_data()
    {
        QTest::addColumn<QString>("sslmode");
        QTest::addColumn<QString>("rootCertificate"); // in the server's folder; empty: none
        QTest::addColumn<QString>("refusal");         // empty: the run works
        QTest::newRow("verify-full-with-the-servers-ca") << "verify-full" << "ca.crt" << "";
        QTest::newRow("verify-ca-with-the-servers-ca") << "verify-ca" << "ca.crt" << "";
        QTest::newRow("require-without-a-ca") << "require" << "" << "";
        QTest::newRow("verify-full-with-another-ca-refused") << "verify-full" << "other-ca.crt" << "certificado TLS do servidor";
        QTest::newRow("plain-connection-refused") << "disable" << "" << "no encryption";
    }

    void tlsServer()
    {
        QFETCH(QString, sslmode);
        QFETCH(QString, rootCertificate);
        QFETCH(QString, refusal);
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        const QString database = demoDatabase(Dialect::Postgres);
        const QString direct = directRows();
        if (!m_tls) // one for every row: made from the server once the demo database is there
            m_tls = std::make_unique<ExtraServer>(QStringLiteral("r01_pg_tls_start"), QStringList{});
        const ExtraServer &tls = *m_tls;
        QVERIFY2(tls.started(), qPrintable(tls.error()));
        QList<std::pair<QString, QString>> settings{{QStringLiteral("sslmode"), sslmode}};
        if (!rootCertificate.isEmpty())
            settings.append({QStringLiteral("sslrootcert"), QDir(tls.folder()).filePath(rootCertificate)});
        const testsupport::ProgramRun run = testsupport::runProgram(
            testsupport::r01Program(), QStringList{QStringLiteral("rows"), QStringLiteral("--server"), demoUri(tls.port(), database, settings)} + DayOfLine101,
            programEnvironment());
        if (refusal.isEmpty()) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QCOMPARE(run.out, direct);
        } else {
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(refusal), qPrintable(run.err));
            QVERIFY2(!run.err.contains(DemoPassword), qPrintable(run.err));
        }
    }

    // A table that another session keeps locked: the run waits for the setting's seconds,
    // then gives up with a message that names the lock and the setting; the server
    // session it leaves is out of the lock queue.
    void lockWaitGivesUp_data()
    {
        QTest::addColumn<Dialect>("dialect");
        for (Dialect d : testsupport::engines())
            QTest::newRow(qPrintable(testsupport::engineName(d) + QStringLiteral("/locked-table-gives-up-with-the-setting"))) << d;
        QTest::newRow("bad-setting-refused") << Dialect::Sqlite;
    }

    void lockWaitGivesUp()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        const bool badSetting = QByteArray(QTest::currentDataTag()).startsWith("bad-setting");
        const QString database = demoDatabase(dialect);
        std::unique_ptr<Connection> holder;
        if (dialect == Dialect::Postgres) {
            holder = adminSession(database);
            holder->executeScript(QStringLiteral("begin; lock table talvo_pec.lote_abate in access exclusive mode"));
        } else {
            holder = std::make_unique<Connection>(QStringLiteral("holder"));
            holder->setParam(QLatin1String(Connection::DatabaseParam), database);
            holder->open();
            holder->executeScript(QStringLiteral("begin exclusive"));
        }
        const testsupport::ProgramRun run = testsupport::runProgram(
            testsupport::r01Program(), QStringList{QStringLiteral("rows"), QStringLiteral("--server"), directServer(dialect)} + DayOfLine101,
            programEnvironment({{QStringLiteral("R01_LOCK_TIMEOUT_S"), badSetting ? QStringLiteral("forever") : QStringLiteral("1")}}));
        holder->executeScript(dialect == Dialect::Postgres ? QStringLiteral("commit") : QStringLiteral("rollback"));
        QCOMPARE(run.exitCode, 1);
        if (badSetting) {
            QVERIFY2(run.err.contains(QLatin1String("R01_LOCK_TIMEOUT_S")) && run.err.contains(QLatin1String("86400")), qPrintable(run.err));
            return;
        }
        QVERIFY2(run.err.contains(QStringLiteral("Desistiu depois de esperar 1 s")) && run.err.contains(QLatin1String("R01_LOCK_TIMEOUT_S")),
                 qPrintable(run.err));
    }

    // r01 stopped by a signal while its statement waits on a lock: the server session
    // leaves the lock queue at once (a cancel request), though the lock is still held.
    void signalCancelsTheWaitingStatement_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("sigterm") << int(SIGTERM);
        QTest::newRow("sigint") << int(SIGINT);
    }

    void signalCancelsTheWaitingStatement()
    {
        QFETCH(int, signalNumber);
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        const QString database = demoDatabase(Dialect::Postgres);
        auto holder = adminSession(database);
        auto observer = adminSession(database);
        holder->executeScript(QStringLiteral("begin; lock table talvo_pec.lote_abate in access exclusive mode"));
        QProcess run;
        run.setProcessEnvironment(programEnvironment({{QStringLiteral("R01_LOCK_TIMEOUT_S"), QStringLiteral("86400")}}));
        run.start(testsupport::r01Program(), QStringList{QStringLiteral("rows"), QStringLiteral("--server"), directServer(Dialect::Postgres)} + DayOfLine101);
        QVERIFY(run.waitForStarted());
        R01_TRY_COMPARE(countOf(*observer, DemoSessionsWaitingOnALock), 1);
        ::kill(pid_t(run.processId()), signalNumber);
        QVERIFY(run.waitForFinished(testsupport::ProcessWaitMs));
        QCOMPARE(run.exitStatus(), QProcess::CrashExit); // ended by the signal, as before
        R01_TRY_COMPARE(countOf(*observer, DemoSessionsWaitingOnALock), 0);
        holder->executeScript(QStringLiteral("commit"));
    }
};

QTEST_GUILESS_MAIN(TestPgDeployments)
#include "tst_pgdeployments.moc"
