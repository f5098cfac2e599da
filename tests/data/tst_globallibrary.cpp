#include "data/databaseerror.h"
#include "data/datetimevalue.h"
#include "data/query.h"
#include "data/sharedroutines.h"
#include "data/tglobal_library.h"
#include "hostdb/demogenerator.h"
#include "support/hostdbfixture.h"
#include "support/testdatabases.h"

#include <QTemporaryDir>
#include <QTest>

using data::Dialect;
using data::TGlobal_Library;

Q_DECLARE_METATYPE(data::Dialect)

// The session module on both engines: the set-up after connect, the company, and the
// shared routines, over an installed stand-in with the demo companies.
class TestGlobalLibrary : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QHash<int, QString> m_database;
    std::vector<std::unique_ptr<data::Connection>> m_owners;
    QHash<int, data::Connection *> m_ownerOf;

    QString database(Dialect dialect)
    {
        if (!m_database.contains(int(dialect))) {
            QString value;
            auto owner = hostdbtest::installedDatabase(dialect, QStringLiteral("r01_session_") + testsupport::engineName(dialect), m_dir, &value);
            hostdb::DemoOptions options;
            options.headPerDay = 60;
            hostdb::DemoGenerator(options).write(*owner);
            m_ownerOf.insert(int(dialect), owner.get());
            m_owners.push_back(std::move(owner));
            m_database.insert(int(dialect), value);
        }
        return m_database.value(int(dialect));
    }

    // A session module connected as the demo user with DEFAULT COMPANY = company.
    std::unique_ptr<TGlobal_Library> session(Dialect dialect, const QString &company)
    {
        auto module = std::make_unique<TGlobal_Library>();
        data::Connection &c = module->DBXConnection();
        c.setParam(QLatin1String(data::Connection::DatabaseParam), database(dialect));
        c.setParam(QLatin1String(data::Connection::UserNameParam), dialect == Dialect::Sqlite ? QStringLiteral("r01_demo") : QStringLiteral("postgres"));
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

    static void addEngines()
    {
        QTest::addColumn<Dialect>("dialect");
        for (Dialect d : testsupport::engines())
            QTest::newRow(qPrintable(testsupport::engineName(d))) << d;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("R01_ROLE_PASSWORD", hostdbtest::RolePassword.toUtf8());
    }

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

    void reconnectReplacesTheChosenCompany_data() { addEngines(); }
    void reconnectReplacesTheChosenCompany()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto module = session(dialect, QStringLiteral("1"));
        data::Connection &c = module->DBXConnection();
        c.open();
        module->SetEmpresa(2);
        QCOMPARE(currentCompany(c), 2.0);
        c.setParam(QLatin1String(TGlobal_Library::DefaultCompanyParam), QStringLiteral("1")); // closes
        QVERIFY(!c.isConnected());
        QCOMPARE(currentCompany(c), 1.0); // auto-connect ran the set-up again
    }

    void failingRoleLeavesTheSessionOpenWithoutCompany_data() { addEngines(); }
    void failingRoleLeavesTheSessionOpenWithoutCompany()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto module = session(dialect, QStringLiteral("1"));
        qputenv("R01_ROLE_PASSWORD", "WRONG0PASSWORD");
        auto restore = qScopeGuard([] { qputenv("R01_ROLE_PASSWORD", hostdbtest::RolePassword.toUtf8()); });
        try {
            module->DBXConnection().open();
            QFAIL("the wrong role password was accepted");
        } catch (const data::DatabaseError &error) {
            QVERIFY2(error.message().contains(QLatin1String("TALVO_USER")), qPrintable(error.message()));
        }
        QVERIFY(module->DBXConnection().isConnected());
        QCOMPARE(currentCompany(module->DBXConnection()), 0.0);
    }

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
        auto module = session(dialect, QString::number(company));
        const std::unique_ptr<QImage> image = data::GetLogotipoEmpresa(module->DBXConnection());
        QCOMPARE(bool(image), expectImage);
        if (image)
            QVERIFY(!image->isNull() && image->width() > 0);
    }

    void logoOfAnUnreachableServerIsNothing()
    {
        data::Connection connection(QStringLiteral("OracleConnection"));
        connection.setParam(QLatin1String(data::Connection::DatabaseParam), m_dir.filePath(QStringLiteral("missing.sqlite")));
        QVERIFY(!data::GetLogotipoEmpresa(connection));
    }

    void serverClockFollowsTheServer_data() { addEngines(); }
    void serverClockFollowsTheServer()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto module = session(dialect, QStringLiteral("1"));
        database(dialect);
        data::Connection &owner = *m_ownerOf.value(int(dialect));
        auto setOffset = [&](int seconds) {
            data::Query update(owner, hostdbtest::both({QStringLiteral("update talvo.ajuste_relogio set segundos = :s")}));
            update.setInteger(QStringLiteral("s"), seconds);
            update.execute();
        };
        setOffset(3 * 3600);
        auto restore = qScopeGuard([&] { setOffset(0); });
        const double server = data::GetDataHoraServidor(module->DBXConnection());
        const double local = data::toDateTimeValue(QDateTime::currentDateTime());
        QVERIFY2(qAbs(server - local - 0.125) < 5.0 / 86400, qPrintable(QString::number((server - local) * 86400)));
        QCOMPARE(data::fromDateTimeValue(server).time().msec(), 0); // whole seconds
    }

    void cleanupRemovesOnlyItsKey_data() { addEngines(); }
    void cleanupRemovesOnlyItsKey()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        auto module = session(dialect, QStringLiteral("1"));
        data::Connection &c = module->DBXConnection();
        data::Query insert(c, hostdbtest::both({QStringLiteral("insert into talvo.clausula_in (chave, caracter, numero) values (:k, 'X', 1)")}));
        for (int key : {4, 4, 5}) {
            insert.setInteger(QStringLiteral("k"), key);
            insert.execute();
        }
        data::LimpaClausulaIn(c, 4);
        data::Query count(c, hostdbtest::both({QStringLiteral("select chave, count(*) as n from talvo.clausula_in group by chave order by chave")}));
        count.open();
        QCOMPARE(count.rowCount(), 1);
        QCOMPARE(count.field(QStringLiteral("chave")).asInteger(), 5);
        QCOMPARE(count.field(QStringLiteral("n")).asInteger(), 1);
    }
};

QTEST_GUILESS_MAIN(TestGlobalLibrary)
#include "tst_globallibrary.moc"
