#pragma once

#include <QString>

struct sqlite3;

namespace hostdb {

// What one SQLite session of the suite's database knows about itself; it lives as long
// as the session's handle.
struct SqliteSessionState
{
    QString user;             // the login name in upper case
    double company = 0;       // the current company, as last set
    bool roleEnabled = false; // talvo__set_role_talvo_user succeeded
    bool nlsSet = false;
    bool owner = false;       // granted by grantOwnerRights()
    int internalDepth = 0;    // > 0 while a routine reads its own protected tables
};

// Registers the cattle module's routines on a session's handle (sqlitecattle.cpp).
void registerCattleRoutines(sqlite3 *db, SqliteSessionState *session);

} // namespace hostdb
