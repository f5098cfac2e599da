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
// removed with the object (a transaction it holds ends with it).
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

    enum class Outcome { Answered, Failed, NoServerInTime, NotConnected };

    // Sends one text of the simple protocol and waits for its results; pid gets the
    // single value of the last one that has a row. NoServerInTime: the pooler gave this
    // client no server session in time (a pool that is full: in session pooling every
    // server session is then held by a client); the text is cancelled. NotConnected:
    // the second client could not log in (the pooler's or the server's client limit).
    Outcome send(const char *sql, QString *pid = nullptr)
    {
        PGconn *conn = m_db.isOpen() ? *static_cast<PGconn *const *>(m_db.driver()->handle().constData()) : nullptr;
        if (!conn || PQstatus(conn) != CONNECTION_OK)
            return Outcome::NotConnected;
        if (PQsendQuery(conn, sql) != 1)
            return Outcome::Failed;
        pollfd socket{PQsocket(conn), POLLIN, 0};
        constexpr int WaitMs = 10000;
        Outcome outcome = Outcome::Answered;
        while (PQisBusy(conn)) {
            if (::poll(&socket, 1, WaitMs) <= 0 || PQconsumeInput(conn) != 1) {
                if (PGcancel *cancel = PQgetCancel(conn)) {
                    char error[256];
                    PQcancel(cancel, error, int(sizeof error));
                    PQfreeCancel(cancel);
                }
                outcome = Outcome::NoServerInTime;
                break;
            }
        }
        while (PGresult *result = PQgetResult(conn)) {
            const ExecStatusType status = PQresultStatus(result);
            if (status == PGRES_TUPLES_OK && PQntuples(result) == 1 && pid)
                *pid = QString::fromLatin1(PQgetvalue(result, 0, 0));
            else if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && outcome == Outcome::Answered)
                outcome = Outcome::Failed;
            PQclear(result);
        }
        return outcome;
    }

private:
    QString m_name;
    QSqlDatabase m_db;
};

[[noreturn]] void refusePoolMode(const QString &detail)
{
    throw DatabaseError(Messages::tr("Cannot use this connection: it goes through a connection pooler that shares server sessions "
                                     "between clients (PgBouncer in transaction or statement pool mode); the report needs a "
                                     "session of its own: connect straight to the server or through session pooling "
                                     "(pool_mode = session)"),
                        detail);
}

// A pooler between us and the server answers the start-up with its own cancel key, so
// the process id libpq was told differs from the server process that runs the
// statements. Behind one, session pooling keeps one server session for us alone, from
// our first statement to the end; transaction pooling gives it back to the pool after
// each transaction, and statement pooling after each statement, refusing transaction
// blocks.
// So, in rounds: we ask for our server process; a second client of ours opens a
// transaction (statement pooling refuses it) and asks for its own, keeping it for the
// round; we ask again. Session pooling answers the same process to us every time and
// never ours to the second client. Transaction pooling hands the second client the
// server session we gave back (the pool hands out the one given back last), or, when
// other clients took that one first, hands us another one sooner or later: the rounds
// go on until one shows it, or until so many rounds in a row came out as session
// pooling does that other clients cannot have hidden it in every one of them (tried
// against eight clients at once by tst_pgdeployments). Nothing is left on the server:
// the statements only read, and the second client's transaction is rolled back.
void refuseTransactionPooling(Connection &connection)
{
    PGconn *conn = PgSession::handle(connection);
    const auto backendPid = [&connection] { return PgSession::value(connection, BackendPid, {}, QStringLiteral("pg_backend_pid")); };
    const QString ours = backendPid();
    if (!conn || ours == QString::number(PQbackendPID(conn)))
        return; // straight to the server
    ProbeSession other(connection.database());
    bool otherGetsServers = true;
    constexpr int Rounds = 32;
    for (int round = 0; round < Rounds; ++round) {
        if (backendPid() != ours)
            refusePoolMode(Messages::tr("the server session changed between two statements"));
        if (otherGetsServers) {
            QString others;
            switch (other.send("begin; select pg_backend_pid()", &others)) {
            case ProbeSession::Outcome::Failed:
                refusePoolMode(Messages::tr("the pooler refused a transaction block"));
            case ProbeSession::Outcome::NoServerInTime:
            case ProbeSession::Outcome::NotConnected:
                otherGetsServers = false; // no second client: our own statements alone go on
                break;
            case ProbeSession::Outcome::Answered:
                if (others == ours)
                    refusePoolMode(Messages::tr("another client was given this client's server session"));
                break;
            }
        }
        if (backendPid() != ours)
            refusePoolMode(Messages::tr("the server session changed between two statements"));
        if (otherGetsServers && other.send("rollback") != ProbeSession::Outcome::Answered)
            otherGetsServers = false;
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
