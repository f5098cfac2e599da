#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/datetimevalue.h"
#include "data/pgconninfo.h"
#include "data/placeholders.h"
#include "startup/portuguesetexts.h"
#include "data/query.h"
#include "data/sqlitehandle.h"
#include "support/testdatabases.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using data::Connection;
using data::DatabaseError;
using data::Dialect;
using data::DialectText;
using data::Query;

Q_DECLARE_METATYPE(data::Dialect)
Q_DECLARE_METATYPE(data::FieldType)

namespace {

// The login r01_login (password "right") on the test server, made once.
void makeLoginRole()
{
    Connection admin(QStringLiteral("admin"));
    admin.setParam(QLatin1String(Connection::DatabaseParam), testsupport::postgresAdminUri());
    admin.open();
    admin.executeScript(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'r01_login') THEN "
                                       "CREATE ROLE r01_login LOGIN PASSWORD 'right'; END IF; END $$"));
}

} // namespace

class TestConnection : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<startup::PortugueseTexts> m_portuguese;

    // A connection to a new empty database of the row's engine.
    std::unique_ptr<Connection> connect(Dialect dialect, const QString &name)
    {
        auto connection = std::make_unique<Connection>(QStringLiteral("OracleConnection"));
        connection->setParam(QLatin1String(Connection::DatabaseParam), testsupport::freshDatabase(dialect, name, m_dir));
        return connection;
    }

private Q_SLOTS:
    // The texts people see are checked as the programs give them, in the product's language.
    void initTestCase()
    {
        m_portuguese = std::make_unique<startup::PortugueseTexts>();
        QVERIFY(m_portuguese->ownTextsTranslated());
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("names-in-any-case-map-to-one")
            << "select :Valor, :VALOR from t" << "select ?, ? from t" << QStringList{"VALOR", "VALOR"};
        QTest::newRow("marker-inside-text-literal-stays")
            << "select ':x', :y" << "select ':x', ?" << QStringList{"Y"};
        QTest::newRow("doubled-quote-inside-literal")
            << "select 'it''s :x', :y" << "select 'it''s :x', ?" << QStringList{"Y"};
        QTest::newRow("quoted-identifier-stays")
            << "select \"a:b\" from t where c = :c" << "select \"a:b\" from t where c = ?" << QStringList{"C"};
        QTest::newRow("line-comment-stays")
            << "select 1 -- :no\nwhere a = :a" << "select 1 -- :no\nwhere a = ?" << QStringList{"A"};
        QTest::newRow("block-comment-stays")
            << "select /*PRG#8422 :no*/ * from t where a = :a" << "select /*PRG#8422 :no*/ * from t where a = ?" << QStringList{"A"};
        QTest::newRow("postgres-cast-is-no-marker")
            << "select :d::date" << "select ?::date" << QStringList{"D"};
        QTest::newRow("assignment-is-no-marker")
            << "begin x := :v; end;" << "begin x := ?; end;" << QStringList{"V"};
    }

    void placeholders()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        const data::PositionalStatement result = data::toPositional(sql);
        QCOMPARE(result.text, expected);
        QCOMPARE(result.names, names);
    }

    void autoConnectRunsAfterConnect_data() { testsupport::addEngineRows(); }
    void autoConnectRunsAfterConnect()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto connection = connect(dialect, QStringLiteral("r01_autoconnect"));
        int runs = 0;
        connection->setAfterConnect([&](Connection &c) {
            QVERIFY(c.isConnected());
            ++runs;
        });
        QVERIFY(!connection->isConnected());
        Query query(*connection, QStringList{QStringLiteral("select 7 as seven")});
        query.open();
        QVERIFY(connection->isConnected());
        QCOMPARE(runs, 1);
        QCOMPARE(query.field(QStringLiteral("SEVEN")).asInteger(), 7);
        query.open(); // an open connection is not opened again
        QCOMPARE(runs, 1);
    }

    void parameterChangeClosesConnection_data() { testsupport::addEngineRows(); }
    void parameterChangeClosesConnection()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto connection = connect(dialect, QStringLiteral("r01_paramchange"));
        int runs = 0;
        connection->setAfterConnect([&](Connection &) { ++runs; });
        connection->open();
        QVERIFY(connection->isConnected());
        connection->setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("12"));
        QVERIFY(!connection->isConnected());
        QCOMPARE(connection->param(QStringLiteral("default company")), QStringLiteral("12"));
        connection->open();
        QCOMPARE(runs, 2);
        connection->removeParam(QStringLiteral("Default Company"));
        QVERIFY(!connection->isConnected());
        QVERIFY(!connection->hasParam(QStringLiteral("DEFAULT COMPANY")));
    }

    void oneValueReachesEveryOccurrence_data() { testsupport::addEngineRows(); }
    void oneValueReachesEveryOccurrence()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto connection = connect(dialect, QStringLiteral("r01_occurrences"));
        Query query(*connection, DialectText{
            {QStringLiteral("select :Valor as a, :VALOR as b, :valor + 1 as c")},
            {QStringLiteral("select cast(:Valor as double precision) as a, cast(:VALOR as double precision) as b,"),
             QStringLiteral("       cast(:valor as double precision) + 1 as c")}});
        QCOMPARE(query.paramNames(), QStringList{QStringLiteral("VALOR")});
        query.setFloat(QStringLiteral("vAlOr"), 2.5);
        query.open();
        QCOMPARE(query.field(QStringLiteral("a")).asFloat(), 2.5);
        QCOMPARE(query.field(QStringLiteral("B")).asFloat(), 2.5);
        QCOMPARE(query.field(QStringLiteral("c")).asFloat(), 3.5);
    }

    void typedValuesRoundTrip_data() { testsupport::addEngineRows(); }
    void typedValuesRoundTrip()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto connection = connect(dialect, QStringLiteral("r01_roundtrip"));
        connection->open();
        connection->executeScript(dialect == Dialect::Postgres
            ? QStringLiteral("create table t (f numeric(12,3), d date, i numeric(8,0), s varchar(40), ts timestamp)")
            : QStringLiteral("create table t (f real, d date, i integer, s text, ts timestamp)"));
        Query insert(*connection, QStringList{QStringLiteral("insert into t (f, d, i, s, ts)"),
                                              QStringLiteral("values (:f, :d, :i, :s, :ts)")});
        insert.setFloat(QStringLiteral("F"), 1234.567);
        insert.setDate(QStringLiteral("d"), QDate(2026, 12, 15));
        insert.setInteger(QStringLiteral("i"), 42);
        insert.setText(QStringLiteral("s"), QStringLiteral("Sítio D'Ávila; -- 'x'"));
        insert.setDateTime(QStringLiteral("ts"), QDateTime(QDate(2026, 12, 15), QTime(6, 40, 12)));
        QCOMPARE(insert.execute(), 1);

        Query select(*connection, QStringList{QStringLiteral("select f, d, i, s, ts from t where s = :s and d = :d")});
        select.setText(QStringLiteral("s"), QStringLiteral("Sítio D'Ávila; -- 'x'"));
        select.setDate(QStringLiteral("d"), QDate(2026, 12, 15));
        select.open();
        QCOMPARE(select.rowCount(), 1);
        QCOMPARE(select.field(QStringLiteral("f")).asFloat(), 1234.567);
        QCOMPARE(select.field(QStringLiteral("d")).asDateTime(), data::wallClock(QDate(2026, 12, 15)));
        QCOMPARE(select.field(QStringLiteral("i")).asInteger(), 42);
        QCOMPARE(select.field(QStringLiteral("s")).asString(), QStringLiteral("Sítio D'Ávila; -- 'x'"));
        QCOMPARE(select.field(QStringLiteral("ts")).asDateTime(), data::wallClock(QDate(2026, 12, 15), QTime(6, 40, 12)));
    }

    void nullParametersAndFields_data() { testsupport::addEngineRows(); }
    void nullParametersAndFields()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto connection = connect(dialect, QStringLiteral("r01_nulls"));
        Query query(*connection, QStringList{QStringLiteral("select coalesce(:x, 'none') as v, null as n")});
        query.setNull(QStringLiteral("x"), data::ParamType::Text);
        query.open();
        QCOMPARE(query.field(QStringLiteral("v")).asString(), QStringLiteral("none"));
        QVERIFY(query.field(QStringLiteral("n")).isNull());
        QCOMPARE(query.field(QStringLiteral("n")).asFloat(), 0.0);
        query.next();
        QVERIFY(query.eof());
    }

    void mappingRules_data()
    {
        QTest::addColumn<QString>("columnType");
        QTest::addColumn<data::FieldType>("expected");
        QTest::newRow("numeric-2-digits-is-int8") << "numeric(2,0)" << data::FieldType::Int8;
        QTest::newRow("numeric-4-digits-is-int16") << "numeric(4,0)" << data::FieldType::Int16;
        QTest::newRow("numeric-8-digits-is-int32") << "numeric(8,0)" << data::FieldType::Int32;
        QTest::newRow("numeric-12-digits-is-int64") << "numeric(12,0)" << data::FieldType::Int64;
        QTest::newRow("numeric-with-scale-is-float") << "numeric(12,3)" << data::FieldType::Float;
        QTest::newRow("unconstrained-numeric-is-float") << "numeric" << data::FieldType::Float;
        QTest::newRow("date-is-datetime") << "date" << data::FieldType::DateTime;
        QTest::newRow("timestamp-is-datetime") << "timestamp" << data::FieldType::DateTime;
    }

    void mappingRules()
    {
        QFETCH(QString, columnType);
        QFETCH(data::FieldType, expected);
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        static std::unique_ptr<Connection> connection;
        if (!connection)
            connection = connect(Dialect::Postgres, QStringLiteral("r01_mapping"));
        Query query(*connection, QStringList{QStringLiteral("select cast(null as %1) as v").arg(columnType)});
        query.open();
        QCOMPARE(query.columns().at(0).type, expected);
    }

    void failingAfterConnectLeavesConnectionOpen_data() { testsupport::addEngineRows(); }
    void failingAfterConnectLeavesConnectionOpen()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto connection = connect(dialect, QStringLiteral("r01_afterfail"));
        connection->setAfterConnect([](Connection &c) {
            Query(c, QStringList{QStringLiteral("select * from no_such_setup_table")}).open();
        });
        try {
            connection->open();
            QFAIL("the after-connect failure did not reach the caller");
        } catch (const DatabaseError &error) {
            QVERIFY2(error.message().contains(QLatin1String("no_such_setup_table")), qPrintable(error.message()));
        }
        QVERIFY(connection->isConnected());
        Query still(*connection, QStringList{QStringLiteral("select 1 as one")});
        still.open(); // the session is usable; no second connect
        QCOMPARE(still.field(QStringLiteral("one")).asInteger(), 1);
    }

    void errorsCarryTheDatabaseText_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        for (Dialect d : testsupport::engines()) {
            const QString e = testsupport::engineName(d);
            QTest::addRow("%s/unknown-table", qPrintable(e)) << d << "select * from missing_table_x" << "missing_table_x";
            QTest::addRow("%s/syntax-error", qPrintable(e)) << d << "selec 1" << "syntax error";
        }
    }

    void errorsCarryTheDatabaseText()
    {
        QFETCH(Dialect, dialect);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        R01_REQUIRE_ENGINE(dialect);
        auto connection = connect(dialect, QStringLiteral("r01_errors"));
        Query query(*connection, QStringList{sql});
        try {
            query.open();
            QFAIL("the statement was accepted");
        } catch (const DatabaseError &error) {
            QVERIFY2(error.message().contains(expected, Qt::CaseInsensitive), qPrintable(error.message()));
            QVERIFY(!error.databaseText().isEmpty());
        }
        QVERIFY(!query.isOpen());
    }

    void unknownParameterIsAnError_data() { testsupport::addEngineRows(); }
    void unknownParameterIsAnError()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto connection = connect(dialect, QStringLiteral("r01_unknownparam"));
        Query query(*connection, QStringList{QStringLiteral("select :a as a")});
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.setFloat(QStringLiteral("b"), 1));
    }

    // The password part of connection texts inside any message.
    void passwordsAreMasked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::newRow("uri-userinfo") << "postgresql://ana:pw1@host/db" << "postgresql://ana:***@host/db";
        QTest::newRow("uri-user-without-password-unchanged") << "postgres://ana@host:5432/db" << "postgres://ana@host:5432/db";
        QTest::newRow("uri-host-port-unchanged") << "postgresql://host:5432/db" << "postgresql://host:5432/db";
        QTest::newRow("uri-at-inside-password") << "postgresql://ana:p@w@host/db" << "postgresql://ana:***@host/db";
        QTest::newRow("uri-inside-qt-message") << "Invalid port; source was \"postgresql://ana:pw1@h:999999/db\"; port = 999999"
                                               << "Invalid port; source was \"postgresql://ana:***@h:999999/db\"; port = 999999";
        QTest::newRow("uri-query-password") << "postgresql://h/db?user=a&password=pw1&sslmode=x" << "postgresql://h/db?user=a&password=***&sslmode=x";
        QTest::newRow("key-value-plain") << "host=h password=pw1 user=a" << "host=h password=*** user=a";
        QTest::newRow("key-value-quoted-with-blank") << "password = 'p w\\'1' dbname=x" << "password = *** dbname=x";
        QTest::newRow("key-value-unterminated-quote") << "host=h PASSWORD='pw1 and more" << "host=h PASSWORD=***";
        QTest::newRow("other-text-unchanged") << "password authentication failed for user \"a\"" << "password authentication failed for user \"a\"";
    }

    void passwordsAreMasked()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(data::maskConnectionPasswords(text), masked);
    }

    void connectErrors_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("needsPostgres");
        QTest::newRow("missing-sqlite-file") << m_dir.filePath("absent/none.sqlite") << "não existe" << false;
        QTest::newRow("empty-database") << "" << "Database está vazio" << false;
        QTest::newRow("unreachable-server") << "postgresql://nobody@127.0.0.1:1/x" << "Não foi possível conectar ao banco de dados" << false;
        QTest::newRow("malformed-key-value-text") << "host=127.0.0.1 port" << "texto de conexão malformado" << false;
        QTest::newRow("malformed-uri-names-the-part") << "postgresql://ana:S3cr3t@127.0.0.1:99999999/db" << "a porta da URI do PostgreSQL" << false;
        if (testsupport::postgresAvailable()) {
            QTest::newRow("wrong-password") << testsupport::postgresTcpUri("r01_login", "wrong", "postgres")
                                            << "password authentication failed" << true;
            QTest::newRow("unknown-database") << testsupport::postgresAdminUri("r01_no_such_db") << "r01_no_such_db" << true;
        }
    }

    void connectErrors()
    {
        QFETCH(QString, database);
        QFETCH(QString, expected);
        QFETCH(bool, needsPostgres);
        if (needsPostgres) {
            makeLoginRole();
        }
        Connection connection(QStringLiteral("OracleConnection"));
        connection.setParam(QStringLiteral("database"), database);
        try {
            connection.open();
            QFAIL("connected");
        } catch (const DatabaseError &error) {
            QVERIFY2(error.message().contains(expected, Qt::CaseInsensitive), qPrintable(error.message()));
        }
        QVERIFY(!connection.isConnected());
        if (!database.isEmpty() && !database.contains(QLatin1String("://")))
            QVERIFY(!QFileInfo::exists(database)); // never a new empty database
    }
    // Every part of a connection text reaches the server as one value: none adds or
    // replaces a keyword, and the connection's own user wins over the text's.
    void connectionTextPartsAreValues_data()
    {
        QTest::addColumn<QString>("database"); // %1: the server's port
        QTest::addColumn<QString>("expected"); // user | database | application_name | statement_timeout
        const QString plain = QStringLiteral("r01_login | postgres | %1 | 0");
        QTest::newRow("uri-value-holding-a-user-keyword")
            << "postgresql://127.0.0.1:%1/postgres?application_name=x%20user=postgres" << plain.arg("x user=postgres");
        QTest::newRow("uri-value-holding-dbname-host-and-port")
            << "postgresql://127.0.0.1:%1/postgres?application_name=x%20dbname=template1%20host=/nowhere%20port=1"
            << plain.arg("x dbname=template1 host=/nowhere port=1");
        QTest::newRow("uri-value-holding-quotes-and-backslashes")
            << "postgresql://127.0.0.1:%1/postgres?application_name=it%27s%5C%27%20user=postgres" << plain.arg("it's\\' user=postgres");
        QTest::newRow("uri-options-with-an-encoded-equals")
            << "postgresql://127.0.0.1:%1/postgres?options=-c%20statement_timeout%3D4321" << "r01_login | postgres |  | 4321ms";
        QTest::newRow("uri-user-loses-to-the-connection-user") << "postgresql://postgres@127.0.0.1:%1/postgres" << plain.arg("");
        QTest::newRow("uri-query-user-loses-to-the-connection-user") << "postgresql://127.0.0.1:%1/postgres?user=postgres" << plain.arg("");
        QTest::newRow("uri-ipv4-host-and-encoded-database")
            << "postgresql://127.0.0.1:%1/post%67res?application_name=%61b" << plain.arg("ab");
        QTest::newRow("key-value-quoted-value-holding-a-user-keyword")
            << "host=127.0.0.1 port=%1 dbname=postgres application_name='x user=postgres'" << plain.arg("x user=postgres");
        QTest::newRow("key-value-options") << "host=127.0.0.1 port=%1 dbname=postgres options='-c statement_timeout=4321'"
                                           << "r01_login | postgres |  | 4321ms";
    }

    void connectionTextPartsAreValues()
    {
        QFETCH(QString, database);
        QFETCH(QString, expected);
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        makeLoginRole();
        Connection connection(QStringLiteral("OracleConnection"));
        connection.setParam(QLatin1String(Connection::DatabaseParam), database.arg(data::parsePgConnInfo(qEnvironmentVariable("R01_TEST_PG")).port));
        connection.setParam(QLatin1String(Connection::UserNameParam), QStringLiteral("r01_login"));
        connection.setParam(QLatin1String(Connection::PasswordParam), QStringLiteral("right"));
        Query seen(connection, QStringList{QStringLiteral(
            "select session_user || ' | ' || current_database() || ' | ' || current_setting('application_name')"
            " || ' | ' || current_setting('statement_timeout') as seen")});
        seen.open();
        QCOMPARE(seen.field(QStringLiteral("seen")).asString(), expected);
    }

    // The SQLite handle is taken from Qt's driver only when the driver hands over one.
    void sqliteHandleIsChecked_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("error"); // empty: the handle is given
        QTest::newRow("open-sqlite-session-gives-its-handle") << "QSQLITE" << true << QString();
        QTest::newRow("sqlite-session-not-open-is-refused") << "QSQLITE" << false << "a sessão não está aberta";
        QTest::newRow("postgres-driver-is-refused") << "QPSQL" << false << "o driver QPSQL não fornece um identificador SQLite";
        QTest::newRow("no-driver-is-refused") << QString() << false << "não fornece um identificador SQLite (nenhum identificador)";
    }

    void sqliteHandleIsChecked()
    {
        QFETCH(QString, driver);
        QFETCH(bool, open);
        QFETCH(QString, error);
        const QString name = QStringLiteral("handle-check");
        const QString file = m_dir.filePath(QStringLiteral("handle.sqlite"));
        {
            QSqlDatabase db = driver.isEmpty() ? QSqlDatabase() : QSqlDatabase::addDatabase(driver, name);
            if (!driver.isEmpty())
                QVERIFY2(db.isValid(), qPrintable(driver));
            if (open) {
                db.setDatabaseName(file);
                QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            }
            if (error.isEmpty()) {
                sqlite3 *handle = data::sqliteHandle(db);
                QVERIFY(handle);
                // The handle is the session's own: SQLite names the session's file.
                QCOMPARE(QFileInfo(QString::fromUtf8(sqlite3_db_filename(handle, "main"))).canonicalFilePath(),
                         QFileInfo(file).canonicalFilePath());
            } else {
                try {
                    data::sqliteHandle(db);
                    QFAIL("a handle was given");
                } catch (const DatabaseError &e) {
                    QVERIFY2(e.message().contains(error), qPrintable(e.message()));
                }
            }
            db.close();
        }
        if (!driver.isEmpty())
            QSqlDatabase::removeDatabase(name);
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
