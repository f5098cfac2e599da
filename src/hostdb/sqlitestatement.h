#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace hostdb {

struct SqliteSessionState;

// An error inside a routine; its text becomes the statement's error.
class RoutineError : public std::runtime_error
{
public:
    explicit RoutineError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// A statement that a routine runs on its own session's handle. The text is written with
// PostgreSQL's names (data::spelled() gives SQLite's). The session keeps it prepared
// between calls: this object borrows it and resets it and its bindings on every path,
// so a routine called once per row prepares nothing after its first call. When the
// session's copy is already being stepped (a routine reached again from inside its own
// statement), the object prepares a private copy and finalises it.
class SqliteStatement
{
public:
    SqliteStatement(SqliteSessionState *session, sqlite3 *db, const char *postgresSql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    void bind(int index, std::optional<qint64> value); // 1-based; nullopt binds null
    void bindText(int index, const QString &value);
    bool next(); // true while there is a row
    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
    bool *m_busy = nullptr; // the session's flag when borrowed; null for a private copy
};

// A numeric argument of a routine as a whole number (a float is rounded; one beyond a
// 64-bit integer is an error); null stays null.
std::optional<qint64> wholeNumberArgument(sqlite3_value *value);

// Sets a routine's result to a text (copied).
void resultText(sqlite3_context *context, const QString &text);

} // namespace hostdb
