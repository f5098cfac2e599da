// The start-up's settings: the role password from the environment or the settings file,
// and the session set-up finding it only through the start-up.
#include "data/databaseerror.h"
#include "data/rolepassword.h"
#include "startup/programstartup.h"
#include "startup/rolepasswordsetting.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// Each test saves the role-password variable and puts it back with a scope guard, so the tests do
// not leak settings into one another.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Before the start-up the session set-up has no password to give; after it, the
    // settings' one (here from the environment).
    void rolePasswordComesThroughTheStartUp()
    {
        // Runs before any ProgramStartup is built, so the session set-up has no source for the
        // password yet and must throw.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, data::RolePassword::required());
        const QByteArray previous = qgetenv(startup::RolePasswordSetting::EnvironmentVariable);
        // The guard runs on every exit, including a failed QCOMPARE that returns early. An empty
        // previous value is unset rather than left set to empty.
        auto restore = qScopeGuard([&] {
            qputenv(startup::RolePasswordSetting::EnvironmentVariable, previous);
            if (previous.isEmpty())
                qunsetenv(startup::RolePasswordSetting::EnvironmentVariable);
        });
        qputenv(startup::RolePasswordSetting::EnvironmentVariable, "FROMENV");
        // Building the start-up, here with an empty string, is what makes the environment's
        // password reachable through RolePassword for the rest of the test.
        const startup::ProgramStartup started{QString()};
        QCOMPARE(data::RolePassword::required(), QStringLiteral("FROMENV"));
    }

    void rolePasswordSetting_data()
    {
        QTest::addColumn<QByteArray>("file");        // r01plugin.conf; empty: no file
        QTest::addColumn<QByteArray>("environment"); // R01_ROLE_PASSWORD; empty: unset
        QTest::addColumn<QString>("expected");
        QTest::newRow("file-only") << QByteArray("# installation\nrole_password=FROMFILE\n") << QByteArray() << "FROMFILE";
        QTest::newRow("key-in-other-case-blanks-trimmed") << QByteArray("ROLE_PASSWORD =  FROMFILE \n") << QByteArray() << "FROMFILE";
        // A commented line gives no value at all: the result is empty, not the old password after
        // the hash.
        QTest::newRow("commented-line-is-ignored") << QByteArray("#role_password=OLD\n") << QByteArray() << "";
        QTest::newRow("environment-wins") << QByteArray("role_password=FROMFILE\n") << QByteArray("FROMENV") << "FROMENV";
        QTest::newRow("neither-gives-empty") << QByteArray() << QByteArray() << "";
    }

    void rolePasswordSetting()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, environment);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        if (!file.isEmpty()) {
            // The file goes in the temporary folder, which setConfigFolder() below makes the place
            // the setting reads.
            QFile conf(dir.filePath(QLatin1String(startup::RolePasswordSetting::ConfigFileName)));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.write(file);
        }
        const QByteArray previous = qgetenv(startup::RolePasswordSetting::EnvironmentVariable);
        auto restore = qScopeGuard([&] {
            qputenv(startup::RolePasswordSetting::EnvironmentVariable, previous);
            if (previous.isEmpty())
                qunsetenv(startup::RolePasswordSetting::EnvironmentVariable);
            // Resets the folder so later tests read the default place again, not a temporary
            // folder that has been deleted.
            startup::RolePasswordSetting::setConfigFolder({});
        });
        // Unsetting keeps a password inherited from the shell running the tests from deciding the
        // file-only and empty rows.
        if (environment.isEmpty())
            qunsetenv(startup::RolePasswordSetting::EnvironmentVariable);
        else
            qputenv(startup::RolePasswordSetting::EnvironmentVariable, environment);
        startup::RolePasswordSetting::setConfigFolder(dir.path());
        QCOMPARE(startup::RolePasswordSetting::value(), expected);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
