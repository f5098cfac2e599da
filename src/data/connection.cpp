/*
 * Opens and closes one Qt SQL session for the parameters held in a case-insensitive map, choosing
 * the QPSQL or QSQLITE driver from the Database parameter. open() registers a uniquely named Qt
 * connection, configures it for its engine and opens it. It then runs engine set-up (foreign keys
 * and Unicode case on SQLite, session checks and cancel arming on PostgreSQL), then the
 * process-wide initializer for that dialect, and last the object's after-connect handler. close()
 * runs the dialect's finalizer while the session is still open, disarms cancelling and removes the
 * Qt connection; changing a parameter closes first.
 */
#include "data/connection.h"

#include "data/databaseerror.h"
#include "data/messages.h"
#include "data/lockwait.h"
#include "data/pgcancel.h"
#include "data/pgconninfo.h"
#include "data/pgsession.h"
#include "data/pgsessionchecks.h"
#include "data/sqlitehandle.h"
#include "data/sqliteunicodecase.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

namespace data {

namespace {

// Makes each object's Qt connection name unique, so two objects with the same name never share one
// QSqlDatabase entry: two named "main" get "r01-main-0" and "r01-main-1".
QAtomicInt g_connectionSerial;

// Function-local statics shared by every Connection and keyed by int(Dialect), built on first use
// so their construction order against other statics does not matter.
QHash<int, Connection::Handler> &sessionInitializers()
{
    static QHash<int, Connection::Handler> initializers;
    return initializers;
}

QHash<int, Connection::Handler> &sessionFinalizers()
{
    static QHash<int, Connection::Handler> finalizers;
    return finalizers;
}

// libpq's words for a server certificate that the client's settings do not accept.
bool isCertificateRefusal(const QString &text)
{
    // The caller passes the database text and the driver text joined, so the phrase is found in
    // either.
    return text.contains(QLatin1String("certificate verify failed")) || text.contains(QLatin1String("does not match host name"));
}

} // namespace

Connection::Connection(const QString &connectionName, QObject *parent)
    : QObject(parent)
    , m_connectionName(connectionName)
    , m_qtConnectionName(QStringLiteral("r01-%1-%2").arg(connectionName).arg(g_connectionSerial.fetchAndAddRelaxed(1)))
{
    setObjectName(connectionName);
}

Connection::~Connection()
{
    close();
}

// A linear scan, since QMap orders and finds keys case-sensitively and a plain lookup of
// "database" would miss "Database"; returns the first key that matches.
QMap<QString, QString>::const_iterator Connection::findParam(const QString &name) const
{
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it;
    }
    return m_params.cend();
}

void Connection::setParam(const QString &name, const QString &value)
{
    // The open session was made from the old parameters, so it is closed, and a reconnect after
    // loss no longer applies.
    close();
    m_reopeningAfterLoss = false;
    // Removing the stored spelling before inserting keeps one entry per name: setting "USER_NAME"
    // after "User_Name" leaves only "USER_NAME".
    const auto it = findParam(name);
    if (it != m_params.cend())
        m_params.remove(it.key());
    m_params.insert(name, value);
}

void Connection::removeParam(const QString &name)
{
    close();
    m_reopeningAfterLoss = false;
    const auto it = findParam(name);
    if (it != m_params.cend())
        m_params.remove(it.key());
}

bool Connection::hasParam(const QString &name) const
{
    return findParam(name) != m_params.cend();
}

QString Connection::param(const QString &name) const
{
    const auto it = findParam(name);
    return it == m_params.cend() ? QString() : it.value();
}

void Connection::setSessionInitializer(Dialect dialect, Handler initializer)
{
    sessionInitializers().insert(int(dialect), std::move(initializer));
}

bool Connection::hasSessionInitializer(Dialect dialect)
{
    const auto it = sessionInitializers().constFind(int(dialect));
    // An entry holding an empty std::function counts as none.
    return it != sessionInitializers().cend() && *it;
}

void Connection::setSessionFinalizer(Dialect dialect, Handler finalizer)
{
    sessionFinalizers().insert(int(dialect), std::move(finalizer));
}

Dialect Connection::dialectOf(const QString &database)
{
    // Anything that is neither a URI nor key=value text, the empty string included, is taken as
    // SQLite; configureSqlite() then refuses an empty path.
    const QString trimmed = database.trimmed();
    if (isPgUri(trimmed) || looksLikeConnInfo(trimmed))
        return Dialect::Postgres;
    return Dialect::Sqlite;
}

Dialect Connection::dialect() const
{
    return dialectOf(param(QLatin1String(DatabaseParam)));
}

void Connection::configurePostgres(QSqlDatabase &db) const
{
    // User_Name and Password override what the Database text carries only when they are not empty;
    // a port of 0 or less leaves the driver's default.
    const PgConnInfo info = parsePgConnInfo(param(QLatin1String(DatabaseParam)));
    db.setHostName(info.host);
    if (info.port > 0)
        db.setPort(info.port);
    db.setDatabaseName(info.dbname);
    const QString user = param(QLatin1String(UserNameParam));
    const QString password = param(QLatin1String(PasswordParam));
    db.setUserName(user.isEmpty() ? info.user : user);
    db.setPassword(password.isEmpty() ? info.password : password);
    auto options = info.options;
    // Without a timeout of its own, an unreachable server is given up after 10 seconds.
    if (!info.hasConnectTimeout)
        options.append({QStringLiteral("connect_timeout"), QStringLiteral("10")});
    db.setConnectOptions(driverConnectOptions(options));
}

void Connection::configureSqlite(QSqlDatabase &db) const
{
    const QString path = param(QLatin1String(DatabaseParam));
    // The path is checked before opening because SQLite creates a new, empty database for a path
    // that does not exist.
    if (path.trimmed().isEmpty())
        throw DatabaseError(Messages::tr("Cannot connect"), Messages::tr("no database was given (parameter Database is empty)"));
    const QFileInfo file(path);
    if (!file.exists())
        throw DatabaseError(Messages::tr("Cannot connect"), Messages::tr("SQLite database file \"%1\" does not exist").arg(path));
    if (file.isDir())
        throw DatabaseError(Messages::tr("Cannot connect"), Messages::tr("\"%1\" is a folder, not an SQLite database file").arg(path));
    if (!file.isFile())
        throw DatabaseError(Messages::tr("Cannot connect"),
                            Messages::tr("\"%1\" is not a regular file (a FIFO, a device or a socket), so it cannot be an SQLite database").arg(path));
    db.setDatabaseName(path);
    // How long a statement waits for another session's lock on the file.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qint64(LockWait::seconds()) * 1000));
}

void Connection::open()
{
    if (m_connected)
        return;
    const Dialect engine = dialect();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            engine == Dialect::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), m_qtConnectionName);
        // A driver that cannot be loaded gives an invalid database; its name is removed so that a
        // later open can register it again.
        if (!db.isValid()) {
            QSqlDatabase::removeDatabase(m_qtConnectionName);
            throw DatabaseError(Messages::tr("Cannot connect"),
                                Messages::tr("the Qt SQL driver for %1 is not installed")
                                    .arg(engine == Dialect::Postgres ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite")));
        }
        m_db = db;
    }
    try {
        if (engine == Dialect::Postgres)
            configurePostgres(m_db);
        else
            configureSqlite(m_db);
    } catch (...) {
        releaseDatabase();
        throw;
    }
    if (!m_db.open()) {
        // Taken before releaseDatabase(), which resets m_db and would lose the error.
        const QSqlError error = m_db.lastError();
        releaseDatabase();
        if (engine == Dialect::Postgres && isCertificateRefusal(error.databaseText() + error.driverText()))
            throw DatabaseError::fromSqlError(Messages::tr("Cannot connect to the database: the server's TLS certificate could not be verified "
                                                           "(it must be signed by the CA in sslrootcert and, with sslmode=verify-full, name the host)"),
                                              error);
        throw DatabaseError::fromSqlError(Messages::tr("Cannot connect to the database"), error);
    }
    // Set before the set-up below, so set-up code that calls ensureOpen() or isConnected() sees
    // the session as open and does not start a second open().
    m_connected = true;
    try {
        if (engine == Dialect::Sqlite) {
            executeScript(QStringLiteral("PRAGMA foreign_keys = ON;"));
            registerUnicodeCase(sqliteHandle(m_db));
        } else {
            PgSessionChecks::run(*this);
            PgCancel::arm(*this);
        }
        // The process-wide initializer runs after the engine's own set-up; an empty handler is
        // skipped.
        if (const auto it = sessionInitializers().constFind(int(engine)); it != sessionInitializers().cend() && *it)
            (*it)(*this);
    } catch (...) {
        // close() runs the finalizer first, and m_reopeningAfterLoss stays as it was.
        close(); // the engine itself is unusable: not a session set-up failure
        throw;
    }
    if (m_afterConnect)
        m_afterConnect(*this); // a failure leaves the connection open
    // Reached only when the after-connect handler returns normally, so a throwing handler leaves
    // the flag true until a later open succeeds.
    m_reopeningAfterLoss = false;
}

void Connection::releaseDatabase()
{
    // The member's copy is dropped before removeDatabase() so that no QSqlDatabase of ours still
    // refers to the named connection.
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_qtConnectionName);
}

void Connection::close()
{
    // Calling it again, or on a connection never opened, does nothing.
    if (!m_connected && !m_db.isValid())
        return;
    if (m_db.isValid() && m_db.isOpen()) {
        // The engine comes from the driver the session was opened with, not from the parameters.
        const Dialect engine = m_db.driverName() == QLatin1String("QPSQL") ? Dialect::Postgres : Dialect::Sqlite;
        if (const auto it = sessionFinalizers().constFind(int(engine)); it != sessionFinalizers().cend() && *it) {
            try {
                (*it)(*this);
            } catch (...) {
                // closing goes on: a failed tear-down must not keep the session open
            }
        }
    }
    // Cleared even when the finalizer threw; cancelling is disarmed for either engine.
    m_connected = false;
    PgCancel::disarm(*this);
    releaseDatabase();
}

void Connection::ensureOpen()
{
    if (!m_connected)
        open();
}

bool Connection::reopenIfLost()
{
    // Closed connections and SQLite are left alone, as is a session that answers the ping; each of
    // these returns false.
    if (!m_connected || dialect() != Dialect::Postgres || PgSession::ping(*this))
        return false;
    close();
    // Set before open() so that the after-connect handler it runs can restore the lost session's
    // state; a failed open leaves the flag true and the connection closed.
    m_reopeningAfterLoss = true; // until an open succeeds or the parameters change
    try {
        open();
    } catch (const DatabaseError &error) {
        // Only a DatabaseError is rewrapped, keeping its message as the database text and its
        // native code; any other exception passes through unchanged.
        throw DatabaseError(Messages::tr("The connection to the server was lost and could not be made again"), error.message(), error.nativeCode());
    }
    return true;
}

void Connection::executeScript(const QString &script)
{
    if (!m_db.isValid() || !m_db.isOpen())
        throw DatabaseError(Messages::tr("Cannot run script"), Messages::tr("the connection is closed"));
    // sqlite3_exec runs every statement of the text in turn, whereas a QSqlQuery on QSQLITE runs
    // only the first.
    if (m_db.driverName() == QLatin1String("QSQLITE")) {
        sqlite3 *handle = sqliteHandle(m_db);
        char *message = nullptr;
        const QByteArray utf8 = script.toUtf8();
        const int rc = sqlite3_exec(handle, utf8.constData(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            // SQLite's own message when it gave one, otherwise the generic text for the result
            // code; the message is freed with sqlite3_free.
            const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_free(message);
            if (LockWait::isGiveUp(Dialect::Sqlite, QString::number(rc), text))
                throw LockWait::gaveUp(script.simplified().left(80), text, QString::number(rc));
            throw DatabaseError(Messages::tr("Script failed"), text, QString::number(rc));
        }
        return;
    }
    QSqlQuery query(m_db);
    // On PostgreSQL the whole script goes to the driver in a single exec.
    if (!query.exec(script)) {
        const QSqlError error = query.lastError();
        if (LockWait::isGiveUp(Dialect::Postgres, error.nativeErrorCode(), error.databaseText()))
            throw LockWait::gaveUp(script.simplified().left(80), error.databaseText().trimmed(), error.nativeErrorCode());
        throw DatabaseError::fromSqlError(Messages::tr("Script failed"), error);
    }
}

} // namespace data
