#pragma once

#include "data/dialect.h"

#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace data {

// The program's connection to the suite's database: named parameters, open and
// close, auto-connect and an after-connect handler. The value of "Database" picks the
// engine: a postgresql:// or postgres:// URI, or libpq's key=value text, is a
// PostgreSQL server; anything else is the path of an existing SQLite file.
// Every statement commits by itself; the connection never prompts for a login.
class Connection : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(Connection)

public:
    static constexpr const char *DatabaseParam = "Database";
    static constexpr const char *UserNameParam = "User_Name";
    static constexpr const char *PasswordParam = "Password";

    using Handler = std::function<void(Connection &)>;

    explicit Connection(const QString &connectionName, QObject *parent = nullptr);
    ~Connection() override;

    QString connectionName() const { return m_connectionName; }

    // Parameter names are matched without regard to letter case. Setting or removing
    // a parameter while the connection is open closes it first.
    void setParam(const QString &name, const QString &value);
    void removeParam(const QString &name);
    bool hasParam(const QString &name) const;
    QString param(const QString &name) const;

    // Runs after every successful connect. When it throws, the connection stays open
    // and the error reaches whoever opened it.
    void setAfterConnect(Handler handler) { m_afterConnect = std::move(handler); }

    // Engine set-up that every new session of that dialect needs before anything else
    // (for SQLite: the server routines that the suite's database would provide).
    static void setSessionInitializer(Dialect dialect, Handler initializer);
    static bool hasSessionInitializer(Dialect dialect);

    // Engine tear-down that runs on every open session of that dialect just before it
    // closes, while the session can still run statements (for SQLite: finalising the
    // statements that the server routines keep prepared, so none is left open when the
    // handle closes). It must not throw; an exception is dropped.
    static void setSessionFinalizer(Dialect dialect, Handler finalizer);

    void open();
    void close();
    bool isConnected() const { return m_connected; }
    // Auto-connect: opens with the parameters it has when closed.
    void ensureOpen();

    // A PostgreSQL session that the server has ended (backend terminated, server
    // restarted) is found by asking the server for nothing; it is then closed and opened
    // again with the same parameters, the after-connect handler included. Returns true
    // when it reconnected; a failed reconnect throws and leaves the connection closed.
    // Call it only where no earlier statement's session state is still needed.
    bool reopenIfLost();
    // True from a lost session's reconnect until an open succeeds in full or the
    // parameters change: the after-connect handler then restores what the lost
    // session had.
    bool reopeningAfterLoss() const { return m_reopeningAfterLoss; }

    Dialect dialect() const;
    static Dialect dialectOf(const QString &database);

    // The open Qt SQL session; call ensureOpen() first.
    QSqlDatabase database() const { return m_db; }

    // Runs a script of several statements separated by semicolons, outside any
    // parameter binding. For schema installation and test fixtures.
    void executeScript(const QString &script);

private:
    QMap<QString, QString>::const_iterator findParam(const QString &name) const;
    void configurePostgres(QSqlDatabase &db) const;
    void configureSqlite(QSqlDatabase &db) const;
    void releaseDatabase();

    QString m_connectionName;
    QString m_qtConnectionName;
    QMap<QString, QString> m_params; // original spelling -> value
    Handler m_afterConnect;
    QSqlDatabase m_db;
    bool m_connected = false;
    bool m_reopeningAfterLoss = false;
};

} // namespace data
