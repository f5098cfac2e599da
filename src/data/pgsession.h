#pragma once

#include <QStringList>

struct pg_conn;

namespace data {

class Connection;

// Direct use of an open PostgreSQL session's own libpq handle, for what Qt's driver
// cannot do: it writes bound values into the statement text it sends (EXECUTE ...
// ('value')), where any session of the same login and the server log can read them.
class PgSession
{
public:
    // Runs a statement whose $1, $2 ... are sent as protocol parameters, separate from
    // the text, as text values. Throws DatabaseError with the server's text and SQLSTATE.
    static void execute(Connection &connection, const QString &sql, const QStringList &parameters, const QString &label);
    // The same, for a statement that answers one value: the first row's first column as
    // text (empty for none or null).
    static QString value(Connection &connection, const QString &sql, const QStringList &parameters, const QString &label);

    // The session's own libpq handle, or nothing when it is no PostgreSQL session.
    static pg_conn *handle(const Connection &connection);

    // True when libpq has seen the session end (the backend terminated, the socket
    // closed), or Qt's driver has closed itself on such an error while the connection
    // still counts as open. Libpq notices only when it next talks to the server.
    static bool isBroken(const Connection &connection);

    // Asks the server for nothing (an empty statement) and tells whether it answered;
    // false also when libpq then marks the session broken.
    static bool ping(Connection &connection);
};

} // namespace data
