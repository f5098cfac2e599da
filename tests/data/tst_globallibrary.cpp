/*
 * Exercises the session module TGlobal_Library on each engine the run supports, each engine using
 * one demo database that is installed on first use and kept for the whole run. session() builds a
 * module whose connection carries that database, the engine's login and, optionally, a default
 * company. Each test opens the connection, or lets the first statement open it, and reads the
 * chosen company back through currentCompany(). The owner connections kept in m_owners and
 * m_ownerOf work from outside the session: they change shared rows, hold locks and end backends.
 * Tests that change R01_ROLE_PASSWORD put back the value initTestCase set by means of scope
 * guards, so later tests still connect.
 */
#include "data/databaseerror.h"
#include "data/datetimevalue.h"
#include "data/pgconninfo.h"
#include "data/query.h"
#include "hostdb/sqliteroutines.h"
#include "data/sharedroutines.h"
#include "data/tglobal_library.h"
#include "hostdbsetup/demogenerator.h"
#include "support/hostdbfixture.h"
#include "support/startup.h"
#include "support/testdatabases.h"
#include "support/patience.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using data::Dialect;
using data::TGlobal_Library;

// Lets Dialect serve as a QTest data column and as a QFETCH target.
Q_DECLARE_METATYPE(data::Dialect)

namespace {

// A session module that connects in a thread of its own, so the test can watch the
// session set-up from other sessions while it runs.
class ConnectingThread : public QThread
{
public:
    // Only stores the database string; nothing connects until run() executes on the new thread.
    explicit ConnectingThread(const QString &database)
        : m_database(database)
    {
    }

    // Holds what() of any std::exception thrown in run(); it stays empty when the connect and the
    // query both worked. Read it only after wait() has returned true.
    QString error;
    QString currentUser;

protected:
    // The module, and so its connection, is made and used on this thread alone.
    void run() override
    {
        // An exception that escaped run() would end the whole program through std::terminate, so
        // every std::exception is caught here and kept as text.
        try {
            TGlobal_Library module;
            // Only the database is set here, with no user name or default company, unlike
            // session().
            module.DBXConnection().setParam(QLatin1String(data::Connection::DatabaseParam), m_database);
            module.DBXConnection().open();
            data::Query user(module.DBXConnection(), QStringList{QStringLiteral("select current_user::text as u")});
            user.open();
            currentUser = user.field(QStringLiteral("u")).asString();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
    }

private:
    QString m_database;
};

// Returns the first column of the only row. Zero rows, or more than one, give an invalid QVariant,
// which reads as "" through toString() and as 0 through toInt(). For example, when no session is
// waiting on a lock yet, the poll in rolePasswordNeverInStatementText gets "" and keeps trying.
QVariant single(data::Connection &connection, const QString &text)
{
    data::Query query(connection, QStringList{text});
    query.open();
    return query.rowCount() == 1 ? query.value(0, 0) : QVariant();
}

} // namespace

// The session module on both engines: the set-up after connect, the company, and the
// shared routines, over an installed stand-in with the demo companies.
class TestGlobalLibrary : public QObject
{
    Q_OBJECT

private:
    // Holds the installed database files. QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Keyed by int(dialect). The value is the database string that session() puts on each module.
    QHash<int, QString> m_database;
    // Owns each owner connection for the life of the test object, so the raw pointers in m_ownerOf
    // stay valid.
    std::vector<std::unique_ptr<data::Connection>> m_owners;
    QHash<int, data::Connection *> m_ownerOf;

    // Installs and fills the engine's database on the first call and returns the cached string on
    // later calls. Tests that read m_ownerOf call this first, because value() on an absent key
    // gives nullptr.
    QString database(Dialect dialect)
    {
        if (!m_database.contains(int(dialect))) {
            QString value;
            auto owner = hostdbtest::installedDatabase(dialect, QStringLiteral("r01_session_") + testsupport::engineName(dialect), m_dir, &value);
            hostdb::DemoOptions options;
            // Sixty head per day keeps the demo data small.
            options.headPerDay = 60;
            hostdb::DemoGenerator(options).write(*owner);
            // get() must come before the move on the next line, because owner is null once it has
            // been moved.
            m_ownerOf.insert(int(dialect), owner.get());
            m_owners.push_back(std::move(owner));
            m_database.insert(int(dialect), value);
        }
        return m_database.value(int(dialect));
    }

    // A session module connected as the demo user with DEFAULT COMPANY = company.
    std::unique_ptr<TGlobal_Library> session(Dialect dialect, const QString &company)
    {
        // The module is returned unopened. Callers open it explicitly, or the first statement
        // connects it.
        auto module = std::make_unique<TGlobal_Library>();
        data::Connection &c = module->DBXConnection();
        c.setParam(QLatin1String(data::Connection::DatabaseParam), database(dialect));
        c.setParam(QLatin1String(data::Connection::UserNameParam), dialect == Dialect::Sqlite ? QStringLiteral("r01_demo") : QStringLiteral("postgres"));
        // isNull() and not isEmpty(): only a null QString leaves the parameter unset, which is
        // what the missing-is-zero row needs.
        if (!company.isNull())
            c.setParam(QLatin1String(TGlobal_Library::DefaultCompanyParam), company);
        return module;
    }

    static double currentCompany(data::Connection &connection)
    {
        data::Query query(connection, hostdbtest::both({QStringLiteral("select talvo.pkg_talvo_get_empresa() as e")}));
        query.open();
        return query.field(QStringLiteral("e")).asFloat();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before startUp(), so every session in the run finds the role password. Tests that
        // change it restore exactly this value.
        qputenv("R01_ROLE_PASSWORD", hostdbtest::RolePassword.toUtf8());
        testsupport::startUp();
    }

    // Four rows per engine. Only a plain integer is taken as the company: "1x" and "12.5" both
    // leave the company at 0, as does an unset parameter.
    void defaultCompanyBecomesCurrent_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<QString>("company");
        QTest::addColumn<double>("expected");
        for (Dialect d : testsupport::engines()) {
            const char *e = d == Dialect::Postgres ? "postgres" : "sqlite";
            QTest::addRow("%s/twelve", e) << d << "12" << 12.0;
            QTest::addRow("%s/missing-is-zero", e) << d << QString() << 0.0;
            QTest::addRow("%s/letters-are-zero", e) << d << "1x" << 0.0;
            QTest::addRow("%s/fraction-is-zero", e) << d << "12.5" << 0.0;
        }
    }

    void defaultCompanyBecomesCurrent()
    {
        QFETCH(Dialect, dialect);
        QFETCH(QString, company);
        QFETCH(double, expected);
        R01_REQUIRE_ENGINE(dialect);
        auto module = session(dialect, company);
        module->DBXConnection().open();
        QCOMPARE(currentCompany(module->DBXConnection()), expected);
    }

    void reconnectReplacesTheChosenCompany_data() { testsupport::addEngineRows(); }
    void reconnectReplacesTheChosenCompany()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto module = session(dialect, QStringLiteral("1"));
        data::Connection &c = module->DBXConnection();
        c.open();
        // Changes the company on the already open session, to 2, which differs from the default of
        // 1.
        module->SetEmpresa(2);
        QCOMPARE(currentCompany(c), 2.0);
        c.setParam(QLatin1String(TGlobal_Library::DefaultCompanyParam), QStringLiteral("1")); // closes
        QVERIFY(!c.isConnected());
        QCOMPARE(currentCompany(c), 1.0); // auto-connect ran the set-up again
    }

    void failingRoleLeavesTheSessionOpenWithoutCompany_data() { testsupport::addEngineRows(); }
    void failingRoleLeavesTheSessionOpenWithoutCompany()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto module = session(dialect, QStringLiteral("1"));
        // Changed after the module is built but before open(), so the wrong value is the one in
        // place when the connection is opened.
        qputenv("R01_ROLE_PASSWORD", "WRONG0PASSWORD");
        // Runs on every exit, including the early return made by QFAIL or a failed QVERIFY.
        auto restore = qScopeGuard([] { qputenv("R01_ROLE_PASSWORD", hostdbtest::RolePassword.toUtf8()); });
        try {
            module->DBXConnection().open();
            QFAIL("the wrong role password was accepted");
        } catch (const data::DatabaseError &error) {
            QVERIFY2(error.message().contains(QLatin1String("TALVO_USER")), qPrintable(error.message()));
        }
        // The failed role step leaves the connection itself open.
        QVERIFY(module->DBXConnection().isConnected());
        // The company routine is the role's: read as the owner (the PostgreSQL row's
        // login is the superuser).
        hostdb::grantOwnerRights(module->DBXConnection());
        QCOMPARE(currentCompany(module->DBXConnection()), 0.0);
    }

    // While the role is being enabled, another session of the same login reads the
    // statement from the activity view: the password is not in it. The owner holds a
    // lock on the password table, so the enabling waits in plain view.
    void rolePasswordNeverInStatementText()
    {
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        // Makes sure the owner exists before m_ownerOf is read.
        database(Dialect::Postgres);
        data::Connection &owner = *m_ownerOf.value(int(Dialect::Postgres));
        auto watcher = hostdbtest::loginConnection(owner, database(Dialect::Postgres), QStringLiteral("r01_vigia"), QStringLiteral("s3nha-vigia"));
        // The thread connects with the watcher's own database string, so both sessions share one
        // login and the usename filter finds the thread.
        const QString loginDatabase = watcher->param(QLatin1String(data::Connection::DatabaseParam));
        watcher->open();

        QSqlDatabase ownerDb = owner.database();
        // The lock taken below lasts until this transaction ends, which keeps the thread's session
        // set-up waiting.
        QVERIFY(ownerDb.transaction());
        // Releases the lock if a check returns early, so the thread is not left blocked.
        auto unlock = qScopeGuard([&] { ownerDb.rollback(); });
        owner.executeScript(QStringLiteral("lock table talvo.senha_role in access exclusive mode"));

        ConnectingThread connecting(loginDatabase);
        connecting.start();
        // The server tells no one when a session starts to wait for a lock: the activity
        // view is read from the event loop until it shows the enabling waiting.
        QString seen;
        // Polls on the event loop and stops as soon as a waiting statement is seen, or when
        // EventWaitMs runs out.
        const bool sawWaiting = QTest::qWaitFor([&] {
            seen = single(*watcher, QStringLiteral("select query from pg_stat_activity where usename = 'r01_vigia'"
                                                   " and pid <> pg_backend_pid() and wait_event_type = 'Lock'")).toString();
            return !seen.isEmpty();
        }, testsupport::EventWaitMs);
        // The rollback must come before connecting.wait(); otherwise the thread would still be
        // blocked on the lock and the wait would time out.
        unlock.dismiss();
        ownerDb.rollback();
        // Waiting here makes the thread's error and currentUser fields visible to this thread
        // before they are read.
        QVERIFY(connecting.wait(testsupport::EventWaitMs));
        QVERIFY2(sawWaiting, "the enabling was never seen waiting");
        QVERIFY2(!seen.contains(hostdbtest::RolePassword), qPrintable(seen));
        // The password goes as a bound parameter, so only the $1 placeholder appears in the
        // statement text.
        QVERIFY2(seen.contains(QLatin1String("set_role_talvo_user($1)")), qPrintable(seen));
        QVERIFY2(connecting.error.isEmpty(), qPrintable(connecting.error));
        QCOMPARE(connecting.currentUser, QStringLiteral("talvo_user"));
    }

    // With every statement logged, neither a failed nor a successful enabling writes
    // the password to the server's log (the server of the test run logs to
    // $R01_PG_DIR/server.log).
    void rolePasswordNeverInServerLog()
    {
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        QFile log(qEnvironmentVariable("R01_PG_DIR") + QStringLiteral("/server.log"));
        // Skips when R01_PG_DIR is empty or the log cannot be opened, rather than failing.
        if (qEnvironmentVariableIsEmpty("R01_PG_DIR") || !log.open(QIODevice::ReadOnly))
            QSKIP("the test server's log is not readable (R01_PG_DIR)");
        const QString db = data::parsePgConnInfo(database(Dialect::Postgres)).dbname;
        data::Connection &owner = *m_ownerOf.value(int(Dialect::Postgres));
        // A database-level setting takes effect only for new sessions, and both sessions opened
        // below are new.
        owner.executeScript(QStringLiteral("alter database \"%1\" set log_statement = 'all'").arg(db));
        auto quiet = qScopeGuard([&] { owner.executeScript(QStringLiteral("alter database \"%1\" reset log_statement").arg(db)); });
        // The server's writes to its log are watched from here on, so none is missed.
        QFileSystemWatcher logWatch({log.fileName()});
        QSignalSpy logWritten(&logWatch, &QFileSystemWatcher::fileChanged);
        // Starts reading at the current end of the log, so only lines written by this test are
        // searched.
        log.seek(log.size());

        // A distinctive value, so any occurrence in the log can only come from this attempt.
        const QByteArray wrong = "WRRAE2TKOO1BMKWYP3FZP";
        qputenv("R01_ROLE_PASSWORD", wrong);
        auto restore = qScopeGuard([] { qputenv("R01_ROLE_PASSWORD", hostdbtest::RolePassword.toUtf8()); });
        // The module is a temporary, destroyed at the end of the statement along with its
        // connection.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, session(Dialect::Postgres, QStringLiteral("1"))->DBXConnection().open());
        restore.dismiss();
        qputenv("R01_ROLE_PASSWORD", hostdbtest::RolePassword.toUtf8());
        session(Dialect::Postgres, QStringLiteral("1"))->DBXConnection().open();

        QByteArray written = log.readAll();
        // Needs the failure message plus two calls: one made with the wrong password and one with
        // the right one.
        const auto bothLogged = [&] { return written.contains("senha do papel") && written.count("set_role_talvo_user") >= 2; };
        // The server may write its log late. More is read on each change signal until both entries
        // are there or a wait times out.
        while (!bothLogged() && logWritten.wait(testsupport::EventWaitMs))
            written += log.readAll();
        QVERIFY2(written.contains("senha do papel"), written.constData()); // the failure is logged
        QVERIFY2(written.count("set_role_talvo_user") >= 2, written.constData()); // and both statements
        QVERIFY2(!written.contains(wrong), written.constData());
        QVERIFY2(!written.contains(hostdbtest::RolePassword.toUtf8()), written.constData());
    }

    // A backend that the server ended: the next statement names the cause, and the
    // reconnect runs the whole set-up again with the company the host last chose.
    void terminatedBackend()
    {
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        auto module = session(Dialect::Postgres, QStringLiteral("1"));
        data::Connection &c = module->DBXConnection();
        c.open();
        module->SetEmpresa(2);
        // The backend's process id, compared after the reconnect to prove a new session was made.
        const qint64 pid = single(c, QStringLiteral("select pg_backend_pid()")).toLongLong();
        data::Connection &owner = *m_ownerOf.value(int(Dialect::Postgres));
        // PostgreSQL's timeout is in milliseconds. The call waits up to 10 s for the backend to
        // end and returns true once it has.
        QVERIFY(single(owner, QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(pid)).toBool());

        try {
            currentCompany(c);
            QFAIL("a statement ran on the ended session");
        } catch (const data::DatabaseError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("A conexão com o servidor caiu")), qPrintable(error.message()));
        }
        // Returns true because the lost session was reopened.
        QVERIFY(c.reopenIfLost());
        QVERIFY(single(c, QStringLiteral("select pg_backend_pid()")).toLongLong() != pid);
        // The company chosen with SetEmpresa survives the reconnect, not the default of 1.
        QCOMPARE(currentCompany(c), 2.0);
        QCOMPARE(single(c, QStringLiteral("select current_user::text")).toString(), QStringLiteral("talvo_user"));
        // The date style that the session set-up applies is back in place after the reconnect.
        QCOMPARE(single(c, QStringLiteral("select current_setting('datestyle')")).toString(), QStringLiteral("ISO, DMY"));
        QVERIFY(!c.reopenIfLost()); // a live session is kept

        // A new connection with new parameters starts again from the default company.
        c.setParam(QLatin1String(TGlobal_Library::DefaultCompanyParam), QStringLiteral("3"));
        QCOMPARE(currentCompany(c), 3.0);
    }

    // The set-up of a new session removes scratch rows that ended sessions left behind.
    void setUpRemovesScratchRowsOfEndedSessions()
    {
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        database(Dialect::Postgres);
        data::Connection &owner = *m_ownerOf.value(int(Dialect::Postgres));
        // A scratch row under a session key of its own, inserted directly by the owner.
        owner.executeScript(QStringLiteral("insert into talvo.clausula_in_sessao (sessao, chave, caracter, numero)"
                                           " values ('5000001@20200101000000000000', 1, 'OLD', 1)"));
        auto count = [&] {
            return single(owner, QStringLiteral("select count(*) from talvo.clausula_in_sessao where caracter = 'OLD'")).toInt();
        };
        QCOMPARE(count(), 1);
        // Opening any new session is enough to remove the row. The module itself is dropped at
        // once.
        session(Dialect::Postgres, QStringLiteral("1"))->DBXConnection().open();
        QCOMPARE(count(), 0);
    }

    // Four rows per engine: only company 1 yields an image. A company whose logo reads as PNG, a
    // null logo, or no company row at all each give null.
    void logo_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<double>("company");
        QTest::addColumn<bool>("expectImage");
        for (Dialect d : testsupport::engines()) {
            const char *e = d == Dialect::Postgres ? "postgres" : "sqlite";
            QTest::addRow("%s/bmp-logo-loads", e) << d << 1.0 << true;
            QTest::addRow("%s/png-logo-gives-nothing", e) << d << 2.0 << false;
            QTest::addRow("%s/null-logo-gives-nothing", e) << d << 3.0 << false;
            QTest::addRow("%s/no-company-row-gives-nothing", e) << d << 99.0 << false;
        }
    }

    void logo()
    {
        QFETCH(Dialect, dialect);
        QFETCH(double, company);
        QFETCH(bool, expectImage);
        R01_REQUIRE_ENGINE(dialect);
        // QString::number(1.0) gives "1", and 99.0 gives "99", so the parameter is a plain
        // integer.
        auto module = session(dialect, QString::number(company));
        // The connection is not opened first; the logo call runs on the unopened module.
        const std::unique_ptr<QImage> image = data::GetLogotipoEmpresa(module->DBXConnection());
        QCOMPARE(bool(image), expectImage);
        if (image)
            QVERIFY(!image->isNull() && image->width() > 0);
    }

    void logoOfAnUnreachableServerIsNothing()
    {
        // The database points to a file that does not exist in m_dir. The call must return null
        // instead of throwing.
        data::Connection connection(QStringLiteral("OracleConnection"));
        connection.setParam(QLatin1String(data::Connection::DatabaseParam), m_dir.filePath(QStringLiteral("missing.sqlite")));
        QVERIFY(!data::GetLogotipoEmpresa(connection));
    }

    void serverClockFollowsTheServer_data() { testsupport::addEngineRows(); }
    void serverClockFollowsTheServer()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto module = session(dialect, QStringLiteral("1"));
        // Installs the database if needed, so the owner pointer below exists.
        database(dialect);
        data::Connection &owner = *m_ownerOf.value(int(dialect));
        auto setOffset = [&](int seconds) {
            data::Query update(owner, hostdbtest::both({QStringLiteral("update talvo.ajuste_relogio set segundos = :s")}));
            update.setInteger(QStringLiteral("s"), seconds);
            update.execute();
        };
        // 3 × 3600 = 10800 s, which is 0.125 of a day, the amount added to both bounds below.
        setOffset(3 * 3600);
        // Sets the offset back to 0 on any exit, so other tests see the server clock unshifted.
        auto restore = qScopeGuard([&] { setOffset(0); });
        // The server reads its clock between the two local readings, to the whole second
        // (a millisecond's play for the day fractions).
        const QDateTime before = QDateTime::currentDateTime();
        const double server = data::GetDataHoraServidor(module->DBXConnection());
        const QDateTime after = QDateTime::currentDateTime();
        // One millisecond as a fraction of a day: 1 / 86 400 000.
        const double oneMs = 1.0 / 86400000;
        // The local reading is truncated to its whole second, because the server rounds down to
        // seconds. For example, 10:00:00.700 becomes 10:00:00.000, plus 0.125 of a day, less 1 ms
        // of play.
        const double earliest = data::toDateTimeValue(before.addMSecs(-before.time().msec())) + 0.125 - oneMs;
        const double latest = data::toDateTimeValue(after) + 0.125 + oneMs;
        QVERIFY2(server >= earliest && server <= latest,
                 qPrintable(QStringLiteral("%1 s from the earliest, %2 s to the latest").arg((server - earliest) * 86400).arg((latest - server) * 86400)));
        // A fractional second here would mean the server value was not truncated.
        QCOMPARE(data::fromDateTimeValue(server).time().msec(), 0); // whole seconds
    }

    void cleanupRemovesOnlyItsKey_data() { testsupport::addEngineRows(); }
    void cleanupRemovesOnlyItsKey()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto module = session(dialect, QStringLiteral("1"));
        data::Connection &c = module->DBXConnection();
        // Goes through the session connection, which this statement opens, unlike the owner's
        // inserts above.
        data::Query insert(c, hostdbtest::both({QStringLiteral("insert into talvo.clausula_in (chave, caracter, numero) values (:k, 'X', 1)")}));
        // Key 4 appears twice, to show that every row with the key is removed, not only one.
        for (int key : {4, 4, 5}) {
            insert.setInteger(QStringLiteral("k"), key);
            insert.execute();
        }
        // Removes both key-4 rows, which should leave exactly one group: key 5 with a count of 1.
        data::LimpaClausulaIn(c, 4);
        data::Query count(c, hostdbtest::both({QStringLiteral("select chave, count(*) as n from talvo.clausula_in group by chave order by chave")}));
        count.open();
        QCOMPARE(count.rowCount(), 1);
        QCOMPARE(count.field(QStringLiteral("chave")).asInteger(), 5);
        QCOMPARE(count.field(QStringLiteral("n")).asInteger(), 1);
    }
};

// A QCoreApplication without a GUI, which still runs the event loop that qWaitFor and QSignalSpy
// need.
QTEST_GUILESS_MAIN(TestGlobalLibrary)
#include "tst_globallibrary.moc"
