#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace hostdb {

// An error inside a routine; its text becomes the statement's error.
class RoutineError : public std::runtime_error
{
public:
    explicit RoutineError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// A statement that a routine runs on its own session's handle, finalized on every path.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *db, const char *sql);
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
};

// A numeric argument of a routine as a whole number (a float is rounded); null stays null.
std::optional<qint64> wholeNumberArgument(sqlite3_value *value);

} // namespace hostdb
