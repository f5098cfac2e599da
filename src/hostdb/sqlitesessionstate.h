#pragma once

#include <QString>

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// What one SQLite session of the suite's database knows about itself; it lives as long
// as the session's handle.
struct SqliteSessionState
{
    SqliteSessionState() = default;
    ~SqliteSessionState() { finalizeStatements(); }
    SqliteSessionState(const SqliteSessionState &) = delete;
    SqliteSessionState &operator=(const SqliteSessionState &) = delete;

    QString user;             // the login name in upper case
    qint64 company = 0;       // the current company, as last set
    bool roleEnabled = false; // talvo__set_role_talvo_user succeeded
    bool nlsSet = false;
    bool owner = false;       // granted by grantOwnerRights()
    int internalDepth = 0;    // > 0 while a routine reads its own protected tables
    bool wroteMain = false;   // a statement that writes to the database file was prepared

    // The routines' own statements, prepared on first use and kept for the session,
    // keyed by their text (a literal of the routine). The connection's close hook
    // finalises them before the handle closes (finalizeStatements()).
    struct CachedStatement
    {
        sqlite3_stmt *statement = nullptr;
        bool busy = false; // a routine is stepping it
    };
    std::unordered_map<const char *, CachedStatement> statements;

    void finalizeStatements(); // sqlitestatement.cpp
};

// Registers the cattle module's routines on a session's handle (sqlitecattle.cpp).
void registerCattleRoutines(sqlite3 *db, SqliteSessionState *session);

} // namespace hostdb
