#include "data/connection.h"
#include "data/pgconninfo.h"
#include "data/datetimevalue.h"
#include "host/loader/pluginlibrary.h"
#include "plugin/reportentry.h"
#include "hostdb/sqliteroutines.h"
#include "support/hostdbfixture.h"
#include "support/malformedservers.h"
#include "support/testdatabases.h"

#include "data/query.h"
#include "support/patience.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <limits>

using data::Dialect;

Q_DECLARE_METATYPE(data::Dialect)

namespace {

const QString TestUser = QStringLiteral("r01_tester");
const QString TestPassword = QStringLiteral("se=nha"); // a further "=" belongs to the value

QString buildFolder()
{
    return qEnvironmentVariable("R01_BUILD_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

QString pluginPath()
{
    // ctest names the build folder; run by hand, the program sits in build/tests.
    const QString build = qEnvironmentVariable("R01_BUILD_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    return QDir(build).filePath(QStringLiteral("libr01plugin.so"));
}

const QString ReportDialogName = QStringLiteral("F_RMonitoramentoDiarioRastreabilidadeV6");
const QString ClockWarningText = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Every report dialog the plug-in holds, shown or hidden.
QList<QWidget *> reportDialogs()
{
    QList<QWidget *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == ReportDialogName)
            found << widget;
    }
    return found;
}

QMessageBox *visibleMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Polls from the event loop (the modal windows' own loops included) until step returns
// true; stops with the object, or when the wait for an event is over.
class Poller
{
public:
    explicit Poller(std::function<bool()> step)
        : m_deadline(testsupport::EventWaitMs)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, step = std::move(step)] {
            if (step() || m_deadline.hasExpired())
                m_timer.stop();
        });
        m_timer.start(20);
    }

private:
    QTimer m_timer;
    QDeadlineTimer m_deadline;
};

// An X display name where no server listens: no socket file, no abstract socket and no
// lock file for its number.
QString freeX11Display()
{
    QFile unixSockets(QStringLiteral("/proc/net/unix"));
    const QByteArray listening = unixSockets.open(QIODevice::ReadOnly) ? unixSockets.readAll() : QByteArray();
    for (int number = 99; number < 1000; ++number) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        if (QFileInfo::exists(socket) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
            || listening.contains((socket + QLatin1Char('\n')).toLatin1()))
            continue;
        return QStringLiteral(":%1").arg(number);
    }
    return {};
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
    QHash<int, data::Connection *> m_ownerOf;

    // Moves the server's clock (talvo.sysdate) by seconds.
    void setServerClockOffset(Dialect dialect, qint64 seconds)
    {
        server(dialect);
        data::Connection &owner = *m_ownerOf.value(int(dialect));
        if (!owner.isConnected()) {
            owner.open();
            hostdb::grantOwnerRights(owner);
        }
        data::Query update(owner, hostdbtest::both({QStringLiteral("update talvo.ajuste_relogio set segundos = :segundos")}));
        update.setInteger(QStringLiteral("segundos"), seconds);
        update.execute();
    }

    void connectPlugin(host::PluginLibrary &plugin, Dialect dialect)
    {
        plugin.dbSyncXE(host::PluginLibrary::parameterText(server(dialect), TestUser, TestPassword, QStringLiteral("1")));
    }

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
            m_ownerOf.insert(int(dialect), owner.get());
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
            QTest::addRow("%s/a-later-line-never-wins", e) << d << "SERVER NAME=/no/such.sqlite\nSERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3" << "não existe";
            QTest::addRow("%s/blank-before-equals-misses-the-key", e) << d << "SERVER NAME =%1\nUSER NAME=%2\nPASSWORD=%3" << "Database está vazio";
            QTest::addRow("%s/other-keys-are-ignored", e) << d << "SERVIDOR=%1\nUSER NAME=%2\nPASSWORD=%3" << "Database está vazio";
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

    void failingRoleReturnsTheDatabaseText_data() { testsupport::addEngineRows(); }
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

    void libExitReleases_data() { testsupport::addEngineRows(); }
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
            QVERIFY2(QString::fromUtf8(error.what()).contains(QLatin1String("liberado")), error.what());
        }
        plugin.libExit(); // twice is safe
    }

    void setEmpresaRefusesWhatNoCompanyCodeIs_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<double>("company");
        QTest::addColumn<bool>("refused");
        for (Dialect d : testsupport::engines()) {
            const QString e = testsupport::engineName(d);
            auto row = [&](const char *name) { return &QTest::newRow(qPrintable(e + QLatin1Char('/') + QLatin1String(name))); };
            *row("nan") << d << std::numeric_limits<double>::quiet_NaN() << true;
            *row("plus-infinity") << d << std::numeric_limits<double>::infinity() << true;
            *row("minus-infinity") << d << -std::numeric_limits<double>::infinity() << true;
            *row("1e308-beyond-the-column") << d << 1e308 << true;
            *row("seven-digits-beyond-the-column") << d << 1000000.0 << true;
            *row("largest-six-digit-code-goes-to-the-server") << d << 999999.0 << false;
            *row("fraction-is-no-company-code") << d << 2.5 << true;
            *row("fraction-just-under-the-largest-code") << d << 999999.4 << true;
            *row("negative-whole-code-goes-to-the-server") << d << -999999.0 << false;
            *row("visible-company") << d << 2.0 << false;
        }
    }

    void setEmpresaRefusesWhatNoCompanyCodeIs()
    {
        QFETCH(Dialect, dialect);
        QFETCH(double, company);
        QFETCH(bool, refused);
        R01_REQUIRE_ENGINE(dialect);
        host::PluginLibrary plugin(pluginPath());
        connectPlugin(plugin, dialect);
        try {
            plugin.setEmpresa(company);
            QVERIFY2(!refused, "SetEmpresa reported success");
        } catch (const std::runtime_error &error) {
            QVERIFY2(refused, error.what());
            QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("não é um código de empresa")), error.what());
        }
        plugin.setEmpresa(1); // the session is still usable
        plugin.libExit();
    }

    // SetEmpresa with no usable session (never connected, a connect that failed, a
    // session whose role could not be enabled) fails on every engine.
    void setEmpresaWithoutASessionFails_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<QString>("serverName"); // empty: the test's server; "-": no DBSyncXE
        QTest::addColumn<QByteArray>("rolePassword");
        for (Dialect d : testsupport::engines()) {
            const QString e = testsupport::engineName(d);
            auto row = [&](const char *name) { return &QTest::newRow(qPrintable(e + QLatin1Char('/') + QLatin1String(name))); };
            *row("never-connected") << d << QStringLiteral("-") << hostdbtest::RolePassword.toUtf8();
            *row("connect-failed") << d
                                   << (d == Dialect::Postgres ? QStringLiteral("postgresql://127.0.0.1:1/nada") : QStringLiteral("/no/such.sqlite"))
                                   << hostdbtest::RolePassword.toUtf8();
            *row("role-refused") << d << QString() << QByteArray("WRONG0PASSWORD");
        }
    }

    void setEmpresaWithoutASessionFails()
    {
        QFETCH(Dialect, dialect);
        QFETCH(QString, serverName);
        QFETCH(QByteArray, rolePassword);
        R01_REQUIRE_ENGINE(dialect);
        const QString text = QStringLiteral("SERVER NAME=%1\nUSER NAME=%2\nPASSWORD=%3\nDEFAULT COMPANY=1")
                                 .arg(serverName.isEmpty() ? server(dialect) : serverName, TestUser, TestPassword);
        qputenv("R01_ROLE_PASSWORD", rolePassword);
        auto restore = qScopeGuard([] { qputenv("R01_ROLE_PASSWORD", hostdbtest::RolePassword.toUtf8()); });
        host::PluginLibrary plugin(pluginPath());
        if (serverName != QLatin1String("-"))
            QVERIFY(dbSync(plugin, text).status != 0);
        const int status = plugin.rawSetEmpresa()(2);
        QVERIFY2(status != 0, "SetEmpresa reported success without a session");
        QVERIFY(!plugin.lastError().isEmpty());
        plugin.libExit();
    }

    // The rule itself, on date-time values across a whole day (midnight included).
    void clockTolerance_data()
    {
        QTest::addColumn<qint64>("serverMinusLocalMs");
        QTest::addColumn<bool>("agree");
        QTest::newRow("same-time") << qint64(0) << true;
        QTest::newRow("exactly-three-hours-ahead") << qint64(10800000) << true;
        QTest::newRow("exactly-three-hours-behind") << qint64(-10800000) << true;
        QTest::newRow("a-millisecond-over-ahead") << qint64(10800001) << false;
        QTest::newRow("a-second-over-behind") << qint64(-10801000) << false;
        QTest::newRow("a-day-ahead") << qint64(86400000) << false;
    }

    void clockTolerance()
    {
        QFETCH(qint64, serverMinusLocalMs);
        QFETCH(bool, agree);
        const QDateTime start(QDate(2026, 12, 15), QTime(0, 0));
        for (qint64 ms = 0; ms < 86400000; ms += 59999) {
            const QDateTime local = start.addMSecs(ms);
            const double localDays = data::toDateTimeValue(local);
            const double serverDays = data::toDateTimeValue(local.addMSecs(serverMinusLocalMs));
            QVERIFY2(plugin::clocksAgree(serverDays, localDays) == agree, qPrintable(local.toString(Qt::ISODateWithMs)));
        }
    }

    void reportClockCheck_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<int>("modalFlag");
        QTest::addColumn<int>("offsetSeconds"); // server clock minus local clock
        QTest::addColumn<bool>("warns");
        for (Dialect d : testsupport::engines()) {
            const QByteArray e = testsupport::engineName(d).toLatin1();
            QTest::addRow("%s/server-exactly-three-hours-ahead-shows-the-dialog", e.constData()) << d << 1 << 10800 << false;
            QTest::addRow("%s/server-three-hours-and-a-minute-ahead-warns", e.constData()) << d << 1 << 10860 << true;
            QTest::addRow("%s/server-a-minute-under-three-hours-behind-shows-the-dialog", e.constData()) << d << 1 << -10740 << false;
            QTest::addRow("%s/server-three-hours-and-a-second-behind-warns", e.constData()) << d << 1 << -10801 << true;
            QTest::addRow("%s/only-the-low-byte-of-the-flag-counts", e.constData()) << d << 0x201 << 10860 << true;
        }
    }

    // The server's clock is read to the whole second and the local one to the
    // millisecond, a moment later: the local reading is later by the fraction of the
    // second plus the time between the two readings, however long that takes. So "3 h
    // ahead" reads as at most 3 h (shown) and "3 h and a second behind" as more than 3 h
    // behind (warned) on any machine; the rows on the other side of the limit keep a
    // minute's margin for the time between the readings.
    void reportClockCheck()
    {
        QFETCH(Dialect, dialect);
        QFETCH(int, modalFlag);
        QFETCH(int, offsetSeconds);
        QFETCH(bool, warns);
        R01_REQUIRE_ENGINE(dialect);
        host::PluginLibrary plugin(pluginPath());
        connectPlugin(plugin, dialect);
        setServerClockOffset(dialect, offsetSeconds);
        struct ResetClock
        {
            TestPlugin *test;
            Dialect dialect;
            ~ResetClock() { test->setServerClockOffset(dialect, 0); }
        } reset{this, dialect};

        QString warning;
        bool dialogShown = false;
        bool dialogVisibleWithWarning = false;
        QPoint warningOffCentre; // px from the middle of the screen
        Poller poller([&] {
            if (QMessageBox *box = visibleMessageBox()) {
                warning = box->text();
                warningOffCentre = box->frameGeometry().center() - box->screen()->availableGeometry().center();
                for (QWidget *dialog : reportDialogs())
                    dialogVisibleWithWarning = dialogVisibleWithWarning || dialog->isVisible();
                box->button(QMessageBox::Ok)->click();
                return true;
            }
            for (QWidget *dialog : reportDialogs()) {
                if (dialog->isVisible()) {
                    dialogShown = true;
                    dialog->findChild<QToolButton *>(QStringLiteral("B_Sair"))->click();
                    return true;
                }
            }
            return false;
        });
        plugin.openReport(modalFlag);
        QCOMPARE(warning, warns ? ClockWarningText : QString());
        QVERIFY2(warningOffCentre.manhattanLength() <= 1, qPrintable(QStringLiteral("%1, %2").arg(warningOffCentre.x()).arg(warningOffCentre.y())));
        QCOMPARE(dialogShown, !warns);
        QVERIFY(!dialogVisibleWithWarning);
        QVERIFY(reportDialogs().isEmpty()); // freed before the entry point returned
        plugin.libExit();
    }

    void nonModalDialogsLiveUntilLibExit_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<int>("modalFlag");
        for (Dialect d : testsupport::engines()) {
            const QByteArray e = testsupport::engineName(d).toLatin1();
            QTest::addRow("%s/flag-zero", e.constData()) << d << 0;
            QTest::addRow("%s/flag-with-only-high-bits", e.constData()) << d << 0x100;
        }
    }

    void nonModalDialogsLiveUntilLibExit()
    {
        QFETCH(Dialect, dialect);
        QFETCH(int, modalFlag);
        R01_REQUIRE_ENGINE(dialect);
        host::PluginLibrary plugin(pluginPath());
        connectPlugin(plugin, dialect);
        setServerClockOffset(dialect, 86400); // a day apart: no warning without a modal run
        struct ResetClock
        {
            TestPlugin *test;
            Dialect dialect;
            ~ResetClock() { test->setServerClockOffset(dialect, 0); }
        } reset{this, dialect};

        plugin.openReport(modalFlag);
        QCOMPARE(reportDialogs().size(), 1);
        QVERIFY(reportDialogs().first()->isVisible()); // returned while the dialog is up
        QVERIFY(!visibleMessageBox());
        plugin.openReport(modalFlag);
        const QList<QWidget *> dialogs = reportDialogs();
        QCOMPARE(dialogs.size(), 2);
        QVERIFY(dialogs.at(0) != dialogs.at(1));
        for (QWidget *dialog : dialogs) {
            QVERIFY(dialog->isVisible());
            QVERIFY(dialog->isWindow());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral"));
        }

        QPointer<QWidget> closed = dialogs.at(0);
        closed->findChild<QToolButton *>(QStringLiteral("B_Sair"))->click();
        QVERIFY(closed); // closing only hides it
        QVERIFY(!closed->isVisible());
        QVERIFY(dialogs.at(1)->isVisible());

        plugin.libExit();
        QVERIFY(!closed);
        QVERIFY(reportDialogs().isEmpty());
    }

    void reportBeforeDBSyncXEFails()
    {
        host::PluginLibrary plugin(pluginPath());
        try {
            plugin.openReport(1);
            QFAIL("the report opened without a connection");
        } catch (const std::runtime_error &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("Database está vazio")), error.what());
        }
        QVERIFY(reportDialogs().isEmpty());
        QVERIFY(!visibleMessageBox());
        plugin.libExit();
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

    // A host without Qt: the library brings its own application object when a window is
    // first needed, and the process ends normally whatever the host did before returning
    // from main. Without a display, or with one named that cannot be opened, everything
    // but the report works, and the report refuses with the reason.
    void plainHostExits_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("display"); // "offscreen", "none" or "unreachable"
        const QString on = QStringLiteral("offscreen");
        const QString none = QStringLiteral("none");
        const QString unreachable = QStringLiteral("unreachable");
        QTest::newRow("load-only") << Dialect::Sqlite << "" << on;
        QTest::newRow("load-then-dlclose") << Dialect::Sqlite << "dlclose" << on;
        QTest::newRow("sqlite/dbsyncxe-without-libexit") << Dialect::Sqlite << "sync,company" << on;
        QTest::newRow("sqlite/dbsyncxe-and-libexit") << Dialect::Sqlite << "sync,company,exit" << on;
        QTest::newRow("sqlite/dbsyncxe-then-dlclose") << Dialect::Sqlite << "sync,company,dlclose" << on;
        QTest::newRow("sqlite/libexit-then-dlclose") << Dialect::Sqlite << "sync,exit,dlclose" << on;
        QTest::newRow("sqlite/report-then-libexit") << Dialect::Sqlite << "sync,company,report,exit,dlclose" << on;
        QTest::newRow("sqlite/report-without-libexit") << Dialect::Sqlite << "sync,report" << on;
        QTest::newRow("postgres/dbsyncxe-without-libexit") << Dialect::Postgres << "sync,company" << on;
        QTest::newRow("postgres/dbsyncxe-and-libexit") << Dialect::Postgres << "sync,exit" << on;
        QTest::newRow("postgres/dbsyncxe-then-dlclose") << Dialect::Postgres << "sync,dlclose" << on;
        QTest::newRow("no-display/load-then-dlclose") << Dialect::Sqlite << "dlclose" << none;
        QTest::newRow("no-display/sqlite/libexit-then-dlclose") << Dialect::Sqlite << "sync,company,exit,dlclose" << none;
        QTest::newRow("no-display/sqlite/report-refused") << Dialect::Sqlite << "sync,company,no-report,company,exit,dlclose" << none;
        QTest::newRow("no-display/sqlite/report-refused-without-libexit") << Dialect::Sqlite << "sync,no-report" << none;
        QTest::newRow("no-display/postgres/report-refused") << Dialect::Postgres << "sync,company,no-report,exit" << none;
        QTest::newRow("unreachable-display/sqlite/report-refused") << Dialect::Sqlite << "sync,company,no-report,company,exit,dlclose" << unreachable;
        QTest::newRow("unreachable-display/sqlite/report-refused-without-libexit") << Dialect::Sqlite << "sync,no-report" << unreachable;
        QTest::newRow("unreachable-display/postgres/report-refused") << Dialect::Postgres << "sync,company,no-report,exit" << unreachable;
    }

    void plainHostExits()
    {
        QFETCH(Dialect, dialect);
        QFETCH(QString, steps);
        QFETCH(QString, display);
        R01_REQUIRE_ENGINE(dialect);
        QProcess host;
        // At process exit the plug-in leaves what it holds (and what Qt and fontconfig hold
        // for it) to the system on purpose, so a sanitizer build's leak report at the end
        // of this child would be about that choice: only its crashes and errors count here.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (sanitizerOptions.isEmpty() ? QString() : sanitizerOptions + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        QString unreachableDisplay;
        if (display == QLatin1String("offscreen")) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else if (display == QLatin1String("unreachable")) {
            unreachableDisplay = freeX11Display();
            QVERIFY2(!unreachableDisplay.isEmpty(), "no free X display number");
            environment.insert(QStringLiteral("DISPLAY"), unreachableDisplay);
        }
        host.setProcessEnvironment(environment);
        host.start(QDir(buildFolder()).filePath(QStringLiteral("tests/r01_plainhost")),
                   {pluginPath(), steps, QString::fromLocal8Bit(host::PluginLibrary::parameterText(server(dialect), TestUser, TestPassword, QStringLiteral("1")))});
        QVERIFY2(host.waitForFinished(testsupport::ProcessWaitMs), "the host did not end");
        const QString out = QString::fromLocal8Bit(host.readAllStandardOutput());
        const QString output = out + QString::fromLocal8Bit(host.readAllStandardError());
        QVERIFY2(host.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("crashed: ") + output));
        QVERIFY2(host.exitCode() == 0, qPrintable(output));
        QVERIFY2(out.endsWith(QLatin1String("done\n")), qPrintable(output));
        if (!steps.contains(QLatin1String("no-report")))
            return;
        // In the product's language, though this host has no Qt application object to
        // translate through.
        if (unreachableDisplay.isEmpty())
            QVERIFY2(out.contains(QStringLiteral("report refused: O plug-in R01 não pode mostrar uma janela: não há tela")), qPrintable(output));
        else
            QVERIFY2(out.contains(QStringLiteral("report refused: O plug-in R01 não pode mostrar uma janela: a tela \"%1\" (DISPLAY) não pode ser aberta")
                                      .arg(unreachableDisplay)),
                     qPrintable(output));
    }

    // The server ends the plug-in's session between two calls: the next call makes it
    // again with the host's parameters; when that cannot be done, it names the cause.
    void terminatedBackendBetweenCalls()
    {
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        host::PluginLibrary plugin(pluginPath());
        connectPlugin(plugin, Dialect::Postgres);
        plugin.setEmpresa(2);
        data::Connection &owner = *m_ownerOf.value(int(Dialect::Postgres));
        owner.ensureOpen();
        const QString sessions = QStringLiteral("select pid from pg_stat_activity where usename = '%1' and datname = current_database()").arg(TestUser);
        auto pids = [&] {
            data::Query query(owner, QStringList{sessions});
            query.open();
            QList<qint64> found;
            for (int row = 0; row < query.rowCount(); ++row)
                found << query.value(row, 0).toLongLong();
            return found;
        };
        auto terminate = [&] {
            data::Query kill(owner, QStringList{QStringLiteral("select pg_terminate_backend(pid, 10000) from (%1) s").arg(sessions)});
            kill.open();
            return kill.rowCount();
        };
        const QList<qint64> before = pids();
        QCOMPARE(before.size(), 1);
        QCOMPARE(terminate(), 1);

        plugin.setEmpresa(1); // reconnects, then sets the company
        const QList<qint64> after = pids();
        QCOMPARE(after.size(), 1);
        QVERIFY(after.first() != before.first());

        // Once more, with the login refused: the error says what happened.
        owner.executeScript(QStringLiteral("alter role %1 nologin").arg(TestUser));
        auto allow = qScopeGuard([&] { owner.executeScript(QStringLiteral("alter role %1 login").arg(TestUser)); });
        QCOMPARE(terminate(), 1);
        try {
            plugin.setEmpresa(1);
            QFAIL("SetEmpresa worked without a session");
        } catch (const std::runtime_error &error) {
            const QString text = QString::fromUtf8(error.what());
            QVERIFY2(text.contains(QStringLiteral("A conexão com o servidor caiu")), error.what());
            QVERIFY2(text.contains(QLatin1String("not permitted to log in")), error.what());
        }
        allow.dismiss();
        owner.executeScript(QStringLiteral("alter role %1 login").arg(TestUser));
        plugin.setEmpresa(1); // and the next call after that connects again
        plugin.libExit();
    }

    // The password part of a connection text never reaches the host's error text; a
    // malformed text gets our own words for the part that is wrong.
    void connectionPasswordIsMasked_data()
    {
        testsupport::addMalformedServerRows();
        QTest::newRow("uri-at-in-password") << QStringLiteral("postgresql://r01_tester:S3c@r3tPw@127.0.0.1:bad/db") << QStringLiteral("%40");
        QTest::newRow("misspelt-scheme-is-a-file-name") << QStringLiteral("postgresq://r01_tester:S3cr3tPw@127.0.0.1/db") << QStringLiteral("não existe");
        QTest::newRow("uri-query-password") << QStringLiteral("postgresql://127.0.0.1:99999999/db?password=S3cr3tPw&user=x") << QStringLiteral("port");
    }

    void connectionPasswordIsMasked()
    {
        QFETCH(QString, server);
        QFETCH(QString, part);
        host::PluginLibrary plugin(pluginPath());
        const Outcome outcome = dbSync(plugin, QStringLiteral("SERVER NAME=%1\nUSER NAME=x\nPASSWORD=y").arg(server));
        QVERIFY(outcome.status != 0);
        QVERIFY2(outcome.error.contains(part), qPrintable(outcome.error));
        for (const QString &piece : testsupport::MalformedServerPasswordPieces + QStringList{QStringLiteral("S3c"), QStringLiteral("r3tPw")})
            QVERIFY2(!outcome.error.contains(piece), qPrintable(outcome.error));
        plugin.libExit();
    }

    // A Qt host keeps its own language and locale from load to LibExit, a report shown
    // in between included: its translator still gives Qt's texts, its default locale
    // stays; the plug-in's windows have the product's locale as their own, and its texts
    // are Portuguese through its own catalogue.
    void hostKeepsItsLanguageAndLocale()
    {
        // The host's English texts: "Host " before every one of Qt's own.
        class HostTranslator : public QTranslator
        {
        public:
            bool isEmpty() const override { return false; }
            QString translate(const char *context, const char *sourceText, const char *, int) const override
            {
                return qstrcmp(context, "QPlatformTheme") == 0 ? QStringLiteral("Host ") + QLatin1String(sourceText) : QString();
            }
        };
        const QLocale machineLocale;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        HostTranslator hostTexts;
        QVERIFY(QCoreApplication::installTranslator(&hostTexts));
        auto restore = qScopeGuard([&] {
            QCoreApplication::removeTranslator(&hostTexts);
            QLocale::setDefault(machineLocale);
        });
        struct Seen
        {
            QString cancel, month, localeName;
            bool operator==(const Seen &) const = default;
        };
        auto look = [] {
            QDialogButtonBox buttons(QDialogButtonBox::Cancel);
            QCalendarWidget calendar;
            calendar.setSelectedDate(QDate(2026, 12, 15));
            auto *month = calendar.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
            return Seen{buttons.button(QDialogButtonBox::Cancel)->text(), month ? month->text() : QString(), QLocale().name()};
        };
        const Seen host{QStringLiteral("Host Cancel"), QStringLiteral("December"), QStringLiteral("en_US")};
        QCOMPARE(look(), host);

        host::PluginLibrary plugin(pluginPath());
        QCOMPARE(look(), host);
        connectPlugin(plugin, Dialect::Sqlite);
        plugin.openReport(0);
        const QList<QWidget *> dialogs = reportDialogs();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first()->locale().name(), QStringLiteral("pt_BR"));
        // A window the dialog opens has the product's locale too: the date's calendar.
        auto *dateField = dialogs.first()->findChild<QWidget *>(QStringLiteral("cxDateEditDataAbate"));
        QVERIFY(dateField);
        QTest::keyClick(dateField, Qt::Key_Down, Qt::AltModifier);
        QWidget *calendar = QApplication::activePopupWidget();
        QVERIFY(calendar);
        QCOMPARE(calendar->locale().name(), QStringLiteral("pt_BR"));
        calendar->close();
        QCOMPARE(look(), host);
        // The plug-in's own texts in Portuguese in this host.
        try {
            plugin.setEmpresa(2.5);
            QFAIL("SetEmpresa took a fraction");
        } catch (const std::runtime_error &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("não é um código de empresa")), error.what());
        }

        plugin.libExit();
        QCOMPARE(look(), host);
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
