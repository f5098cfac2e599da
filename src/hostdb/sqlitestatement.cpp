/*
 * Routines use this code to run their own SQL on their session's SQLite handle, and to convert
 * routine arguments and results. A SqliteStatement looks up the session's statement cache by the
 * address of its text and prepares the statement on first use. It marks the statement busy while
 * it is in use, then resets it and clears its bindings when it is destroyed, so the next call can
 * reuse it. If the cached statement is already busy, as when a routine is reached again from
 * inside its own statement, a private copy is prepared and finalised instead. Every failure in
 * preparing, binding or stepping becomes a RoutineError carrying SQLite's message.
 */
#include "hostdb/sqlitestatement.h"

#include "data/hostroutines.h"
#include "hostdb/sqlitesessionstate.h"

#include <sqlite3.h>

#include <cmath>

namespace hostdb {

namespace {

// Rewrites the PostgreSQL-spelled text into SQLite's spelling and prepares it with the persistent
// hint, because the cache may keep it for the whole session; on failure the message is read before
// finalising and is thrown as the routine's error.
sqlite3_stmt *prepared(sqlite3 *db, const char *postgresSql)
{
    const QByteArray sql = data::spelled(data::Dialect::Sqlite, QString::fromUtf8(postgresSql)).toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        throw RoutineError(text);
    }
    return statement;
}

qint64 rounded(double number)
{
    // The test is negated so that NaN, which fails every comparison, also throws; the bound sits
    // just under 2^63 (about 9.22e18), so llround below cannot overflow. Halves round away from
    // zero: 2.5 gives 3, -2.5 gives -3.
    if (!(std::fabs(number) < 9.2e18)) // beyond a 64-bit integer, NaN included
        throw RoutineError(QStringLiteral("numeric field overflow"));
    return qint64(std::llround(number));
}

} // namespace

// Clearing the map after finalising leaves no dangling pointers, so a second call (the destructor
// after the close hook) finalises nothing twice, and a later statement prepares afresh.
void SqliteSessionState::finalizeStatements()
{
    for (auto &[sql, cached] : statements)
        sqlite3_finalize(cached.statement);
    statements.clear();
}

SqliteStatement::SqliteStatement(SqliteSessionState *session, sqlite3 *db, const char *postgresSql)
    : m_db(db)
{
    // operator[] inserts an empty entry on first use; the key is the pointer, not the text, so the
    // same SQL at two different addresses gets two cache entries.
    SqliteSessionState::CachedStatement &cached = session->statements[postgresSql];
    if (cached.busy) {
        // m_busy stays null here, which tells the destructor to finalise this private copy instead
        // of returning it to the cache.
        m_statement = prepared(db, postgresSql);
        return;
    }
    if (!cached.statement)
        cached.statement = prepared(db, postgresSql);
    m_statement = cached.statement;
    m_busy = &cached.busy;
    cached.busy = true;
}

SqliteStatement::~SqliteStatement()
{
    // A borrowed statement is reset and unbound before its flag is released, so the next borrower
    // never sees a half-stepped statement or stale parameters; this also runs when next() or
    // bind() has thrown.
    if (!m_busy) {
        sqlite3_finalize(m_statement);
        return;
    }
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    *m_busy = false;
}

void SqliteStatement::bind(int index, std::optional<qint64> value)
{
    const int rc = value ? sqlite3_bind_int64(m_statement, index, *value) : sqlite3_bind_null(m_statement, index);
    if (rc != SQLITE_OK)
        throw RoutineError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void SqliteStatement::bindText(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because utf8 is destroyed
    // when this method returns.
    if (sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        throw RoutineError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

bool SqliteStatement::next()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any code other than a row or done, such as a constraint or busy error, ends the routine with
    // SQLite's message.
    throw RoutineError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 SqliteStatement::integer(int column) const
{
    // A float column is rounded rather than truncated, so a stored 2.5 reads as 3; every other
    // type is left to SQLite's int64 conversion.
    if (sqlite3_column_type(m_statement, column) == SQLITE_FLOAT)
        return qint64(std::llround(sqlite3_column_double(m_statement, column)));
    return sqlite3_column_int64(m_statement, column);
}

QString SqliteStatement::text(int column) const
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // The byte count is taken after sqlite3_column_text, so it measures the UTF-8 form; a SQL null
    // gives a null QString.
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, column)) : QString();
}

std::optional<qint64> wholeNumberArgument(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value);
    case SQLITE_FLOAT:
        return rounded(sqlite3_value_double(value));
    default: {
        bool ok = false;
        // Text and blob arguments are parsed as decimals after trimming, so " 12.6 " gives 13,
        // while "abc" or an empty value throws "invalid number".
        const double number = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value))).trimmed().toDouble(&ok);
        if (!ok)
            throw RoutineError(QStringLiteral("invalid number"));
        return rounded(number);
    }
    }
}

void resultText(sqlite3_context *context, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT copies the bytes before the temporary utf8 array is released.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace hostdb
