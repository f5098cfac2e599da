#include "data/pgsessionchecks.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/lockwait.h"
#include "data/messages.h"
#include "data/pgsession.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

#include <poll.h>

namespace data {

namespace {

const QString BackendPid = QStringLiteral("select pg_backend_pid()");

void refuseStandby(Connection &connection)
{
    if (PgSession::value(connection, QStringLiteral("select pg_is_in_recovery()"), {}, QStringLiteral("pg_is_in_recovery")) == QLatin1String("t"))
        throw DatabaseError(Messages::tr("Cannot use this server: it is a read-only standby (a replica in recovery); the report needs the primary server"),
                            Messages::tr("pg_is_in_recovery() is true"));
}

QAtomicInt g_probeSerial;

// A second client session with the same parameters, for the pooler check; closed and
// removed with the object.
class ProbeSession
{
public:
    explicit ProbeSession(const QSqlDatabase &original)
        : m_name(QStringLiteral("r01-pooler-probe-%1").arg(g_probeSerial.fetchAndAddRelaxed(1)))
    {
        m_db = QSqlDatabase::cloneDatabase(original, m_name);
        m_db.open();
    }
    ~ProbeSession()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    ProbeSession(const ProbeSession &) = delete;
    ProbeSession &operator=(const ProbeSession &) = delete;

    // The server process the pooler gives this client for one statement; empty when it
    // gives none in time (a pool that is full: in session pooling every server session
    // is then held by a client).
    QString backendPid()
    {
        if (!m_db.isOpen())
            return {};
        const QVariant handle = m_db.driver()->handle();
        PGconn *conn = *static_cast<PGconn *const *>(handle.constData());
        if (!conn || PQsendQuery(conn, "select pg_backend_pid()") != 1)
            return {};
        pollfd socket{PQsocket(conn), POLLIN, 0};
        QString pid;
        constexpr int WaitMs = 10000;
        while (PQisBusy(conn)) {
            if (::poll(&socket, 1, WaitMs) <= 0 || PQconsumeInput(conn) != 1) {
                if (PGcancel *cancel = PQgetCancel(conn)) {
                    char error[256];
                    PQcancel(cancel, error, int(sizeof error));
                    PQfreeCancel(cancel);
                }
                break;
            }
        }
        while (PGresult *result = PQgetResult(conn)) {
            if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1)
                pid = QString::fromLatin1(PQgetvalue(result, 0, 0));
            PQclear(result);
        }
        return pid;
    }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// A pooler between us and the server answers the start-up with its own cancel key, so
// the process id libpq was told differs from the server process that runs the
// statements. Behind one, a pooler that keeps one server session per client (session
// pooling) keeps ours for us alone; one that pools transactions gives the server
// session back after each statement, to the next client that asks: a second client
// asking right after us gets ours (PgBouncer hands out the server session used last),
// and we may get another one. A few rounds of asking make a busy pool show it too.
void refuseTransactionPooling(Connection &connection)
{
    PGconn *conn = PgSession::handle(connection);
    const auto backendPid = [&connection] { return PgSession::value(connection, BackendPid, {}, QStringLiteral("pg_backend_pid")); };
    const QString ours = backendPid();
    if (!conn || ours == QString::number(PQbackendPID(conn)))
        return; // straight to the server
    ProbeSession other(connection.database());
    constexpr int Rounds = 3;
    for (int round = 0; round < Rounds; ++round) {
        const QString others = other.backendPid();
        if (others == ours || backendPid() != ours)
            throw DatabaseError(Messages::tr("Cannot use this connection: it goes through a connection pooler that shares server sessions "
                                             "between clients (PgBouncer in transaction or statement pool mode); the report needs a "
                                             "session of its own: connect straight to the server or through session pooling "
                                             "(pool_mode = session)"),
                                Messages::tr("the server session changed between two statements"));
        if (others.isEmpty())
            return; // the pool gave the second client nothing: every server session is held
    }
}

} // namespace

void PgSessionChecks::run(Connection &connection)
{
    refuseStandby(connection);
    refuseTransactionPooling(connection);
    PgSession::execute(connection, QStringLiteral("select set_config('lock_timeout', $1, false)"),
                       {QStringLiteral("%1s").arg(LockWait::seconds())}, QStringLiteral("lock_timeout"));
}

} // namespace data
