/*
 * Runs statements on a QPSQL connection through its libpq handle, which handle() takes out of the
 * driver's QVariant. execute() and value() both go through run(), which sends the text and its
 * parameters with PQexecParams and turns every failure into a DatabaseError: a lost connection, a
 * lock give-up through LockWait, or a plain statement failure. Results are held by a unique_ptr
 * that calls PQclear, so they are freed on every path. isBroken() and ping() read libpq's state
 * for callers that ask whether the session is still usable.
 */
#include "data/pgsession.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/lockwait.h"
#include "data/messages.h"

#include <QByteArrayList>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

#include <memory>
#include <vector>

namespace data {

namespace {

struct ResultDeleter
{
    void operator()(PGresult *result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

Result run(Connection &connection, const QString &sql, const QStringList &parameters, const QString &label);

} // namespace

// The libpq handle of a QPSQL session, or nothing for any other driver. Qt's driver
// marks itself closed when the server ends the session, but keeps the handle.
PGconn *PgSession::handle(const Connection &connection)
{
    const QSqlDatabase db = connection.database();
    if (!db.isValid() || !db.driver())
        return nullptr;
    // Qt's driver registers the type under libpq's struct name.
    const QVariant handle = db.driver()->handle();
    // Another driver's handle carries another type name, so the cast below is only reached for a
    // PGconn pointer stored in the variant.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

namespace {

Result run(Connection &connection, const QString &sql, const QStringList &parameters, const QString &label)
{
    connection.ensureOpen();
    PGconn *conn = PgSession::handle(connection);
    if (!conn)
        throw DatabaseError(Messages::tr("Statement failed (%1)").arg(label), Messages::tr("the connection is not a PostgreSQL session"));
    // Checked before sending, so a session libpq already knows is gone fails as a lost connection
    // with libpq's own message.
    if (PgSession::isBroken(connection))
        throw DatabaseError(Messages::tr("The connection to the server was lost (%1)").arg(label), QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    const QByteArray text = sql.toUtf8();
    QByteArrayList values;
    std::vector<const char *> pointers;
    for (const QString &parameter : parameters)
        values << parameter.toUtf8();
    // pointers is filled only once values is complete, and values outlives the call, so every
    // pointer stays valid while libpq reads it.
    for (const QByteArray &value : values)
        pointers.push_back(value.constData());
    // Null types, lengths and formats send every parameter as text for the server to type, and
    // format 0 asks for text results.
    Result result(PQexecParams(conn, text.constData(), int(pointers.size()), nullptr, pointers.data(), nullptr, nullptr, 0));
    // A null result is treated as a fatal error.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return result;
    QString message;
    QString code;
    if (result) {
        message = QString::fromUtf8(PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY));
        code = QString::fromLatin1(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE));
    }
    // Without a result, or with one that has no primary message, libpq's connection message is
    // used.
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    // The connection state is checked before the SQLSTATE, so a session lost during the statement
    // reports as lost, not as a lock give-up.
    if (PQstatus(conn) == CONNECTION_BAD)
        throw DatabaseError(Messages::tr("The connection to the server was lost (%1)").arg(label), message, code);
    if (LockWait::isGiveUp(Dialect::Postgres, code, message))
        throw LockWait::gaveUp(label, message, code);
    throw DatabaseError(Messages::tr("Statement failed (%1)").arg(label), message, code);
}

} // namespace

void PgSession::execute(Connection &connection, const QString &sql, const QStringList &parameters, const QString &label)
{
    run(connection, sql, parameters, label);
}

QString PgSession::value(Connection &connection, const QString &sql, const QStringList &parameters, const QString &label)
{
    const Result result = run(connection, sql, parameters, label);
    // Zero rows, zero columns and SQL NULL all give an empty string, which a caller cannot tell
    // from an empty text value.
    if (PQntuples(result.get()) < 1 || PQnfields(result.get()) < 1 || PQgetisnull(result.get(), 0, 0))
        return {};
    return QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
}

bool PgSession::isBroken(const Connection &connection)
{
    PGconn *conn = handle(connection);
    // Also broken when the Connection still counts as connected while Qt's driver has closed
    // itself.
    return conn && (PQstatus(conn) == CONNECTION_BAD || (connection.isConnected() && !connection.database().isOpen()));
}

bool PgSession::ping(Connection &connection)
{
    PGconn *conn = handle(connection);
    if (!conn || isBroken(connection))
        return false;
    // A live server answers an empty statement with PGRES_EMPTY_QUERY; the status check after it
    // catches a session that failed during the exchange.
    const Result result(PQexec(conn, ""));
    return result && PQresultStatus(result.get()) == PGRES_EMPTY_QUERY && PQstatus(conn) == CONNECTION_OK;
}

} // namespace data
