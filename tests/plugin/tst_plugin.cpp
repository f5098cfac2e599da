#include "data/connection.h"
#include "data/pgconninfo.h"
#include "host/loader/pluginlibrary.h"
#include "hostdbfixture.h"
#include "support/testdatabases.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using data::Dialect;

Q_DECLARE_METATYPE(data::Dialect)

namespace {

const QString TestUser = QStringLiteral("r01_tester");
const QString TestPassword = QStringLiteral("se=nha"); // a further "=" belongs to the value

QString pluginPath()
{
    // ctest names the build folder; run by hand, the program sits in build/tests.
    const QString build = qEnvironmentVariable("R01_BUILD_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    return QDir(build).filePath(QStringLiteral("libr01plugin.so"));
}

// The entry points' status and error text, read directly as a host that checks them does.
struct Outcome
{
    int status;
    QString error;
};

} // namespace

class TestPlugin : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QHash<int, QString> m_server; // the host's "SERVER NAME" per engine
    std::vector<std::unique_ptr<data::Connection>> m_owners;

    QString server(Dialect dialect)
    {
        if (!m_server.contains(int(dialect))) {
            QString database;
            auto owner = hostdbtest::installedDatabase(dialect, QStringLiteral("r01_plugin_") + testsupport::engineName(dialect), m_dir, &database);
            if (dialect == Dialect::Postgres) {
                hostdbtest::loginConnection(*owner, database, TestUser, TestPassword); // creates the login
                const data::PgConnInfo info = data::parsePgConnInfo(database);
                database = QStringLiteral("postgresql://127.0.0.1:%1/%2").arg(data::parsePgConnInfo(qEnvironmentVariable("R01_TEST_PG")).port).arg(info.dbname);
            }
            owner->close();
            m_owners.push_back(std::move(owner));
            m_server.insert(int(dialect), database);
        }
        return m_server.value(int(dialect));
    }

    static Outcome dbSync(host::PluginLibrary &plugin, const QString &text)
    {
        const QByteArray bytes = text.toLocal8Bit();
        const int status = plugin.rawDBSyncXE()(0, 0, bytes.constData());
        return {status, plugin.lastError()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("R01_ROLE_PASSWORD", hostdbtest::RolePassword.toUtf8());
    }

    void parameterText_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<QString>("text"); // %1 server, %2 user, %3 password
        QTest::addColumn<QString>("expectedError"); // empty: the call succeeds
        for (Dialect d : testsupport::engines()) {
            const char *e = d == Dialect::Postgres ? "postgres" : "sqlite";
            QTest::addRow("%s/crlf-lines", e) << d << "SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=1" << "";
            QTest::addRow("%s/lf-lines-keys-in-other-case", e) << d << "server name=%1\nUser Name=%2\npassword=%3" << "";
            QTest::addRow("%s/cr-lines", e) << d << "SERVER NAME=%1\rUSER NAME=%2\rPASSWORD=%3\rDEFAULT COMPANY=" << "";
            QTest::addRow("%s/first-line-for-a-key-wins", e) << d << "SERVER NAME=%1\nSERVER NAME=/no/such.sqlite\nUSER NAME=%2\nPASSWORD=%3" << "";
            QTest::addRow("%s/a-later-line-never-wins", e) << d << "SERVER NAME=/no/such.sqlite\nSERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3" << "does not exist";
            QTest::addRow("%s/blank-before-equals-misses-the-key", e) << d << "SERVER NAME =%1\nUSER NAME=%2\nPASSWORD=%3" << "Database is empty";
            QTest::addRow("%s/other-keys-are-ignored", e) << d << "SERVIDOR=%1\nUSER NAME=%2\nPASSWORD=%3" << "Database is empty";
        }
        // Only a server checks passwords.
        QTest::addRow("postgres/blank-after-equals-is-part-of-the-value") << Dialect::Postgres
            << "SERVER NAME=%1\nUSER NAME=%2\nPASSWORD= %3" << "password authentication failed";
        QTest::addRow("postgres/missing-password") << Dialect::Postgres
            << "SERVER NAME=%1\nUSER NAME=%2" << "password";
    }

    void parameterText()
    {
        QFETCH(Dialect, dialect);
        QFETCH(QString, text);
        QFETCH(QString, expectedError);
        R01_REQUIRE_ENGINE(dialect);
        host::PluginLibrary plugin(pluginPath());
        text.replace(QLatin1String("%1"), server(dialect)).replace(QLatin1String("%2"), TestUser).replace(QLatin1String("%3"), TestPassword);
        const Outcome outcome = dbSync(plugin, text);
        if (expectedError.isEmpty()) {
            QVERIFY2(outcome.status == 0, qPrintable(outcome.error));
            QCOMPARE(outcome.error, QString());
        } else {
            QVERIFY(outcome.status != 0);
            QVERIFY2(outcome.error.contains(expectedError, Qt::CaseInsensitive), qPrintable(outcome.error));
        }
        plugin.libExit();
    }

    void failingRoleReturnsTheDatabaseText_data()
    {
        QTest::addColumn<Dialect>("dialect");
        for (Dialect d : testsupport::engines())
            QTest::newRow(qPrintable(testsupport::engineName(d))) << d;
    }

    void failingRoleReturnsTheDatabaseText()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        const QString text = QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3\nDEFAULT COMPANY=1").arg(server(dialect), TestUser, TestPassword);
        qputenv("R01_ROLE_PASSWORD", "WRONG0PASSWORD");
        host::PluginLibrary plugin(pluginPath());
        const Outcome outcome = dbSync(plugin, text);
        qputenv("R01_ROLE_PASSWORD", hostdbtest::RolePassword.toUtf8());
        QVERIFY(outcome.status != 0);
        QVERIFY2(outcome.error.contains(QLatin1String("TALVO_USER")), qPrintable(outcome.error));
        plugin.libExit();
    }

    void libExitReleases_data() { failingRoleReturnsTheDatabaseText_data(); }
    void libExitReleases()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        host::PluginLibrary plugin(pluginPath());
        plugin.dbSyncXE(host::PluginLibrary::parameterText(server(dialect), TestUser, TestPassword, QStringLiteral("1")));
        plugin.setEmpresa(2);
        plugin.libExit();
        try {
            plugin.setEmpresa(1);
            QFAIL("SetEmpresa worked after LibExit");
        } catch (const std::runtime_error &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QLatin1String("released")), error.what());
        }
        plugin.libExit(); // twice is safe
    }

    void lookupDialogsLiveFromLoadToLibExit()
    {
        auto named = [](const QString &name) {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == name)
                    return widget;
            }
            return static_cast<QWidget *>(nullptr);
        };
        host::PluginLibrary plugin(pluginPath());
        for (const QString &name : {QStringLiteral("F_PesquisaGlobal7"), QStringLiteral("F_PesquisaGlobal7Report")}) {
            QWidget *dialog = named(name);
            QVERIFY2(dialog, qPrintable(name));
            QVERIFY(!dialog->isVisible());
        }
        plugin.libExit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!named(QStringLiteral("F_PesquisaGlobal7")));
        QVERIFY(!named(QStringLiteral("F_PesquisaGlobal7Report")));
    }

    void unloadWithoutLibExitIsSafe()
    {
        QLibrary library(pluginPath());
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        QVERIFY(library.resolve("DBSyncXE"));
        QVERIFY(library.unload());
        QLibrary again(pluginPath()); // and it loads again afterwards
        QVERIFY2(again.load(), qPrintable(again.errorString()));
        auto libExit = reinterpret_cast<int (*)()>(again.resolve("LibExit"));
        QVERIFY(libExit);
        QCOMPARE(libExit(), 0);
        QVERIFY(again.unload());
    }
};

QTEST_MAIN(TestPlugin)
#include "tst_plugin.moc"
