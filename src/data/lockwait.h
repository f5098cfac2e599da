#pragma once

#include "data/dialect.h"
#include "data/databaseerror.h"

#include <QString>

namespace data {

// How long a statement waits for a lock that another session holds (a table locked by
// a maintenance job, a long write) before it gives up: R01_LOCK_TIMEOUT_S seconds,
// 30 unless set. PostgreSQL gets it as the session's lock_timeout, SQLite as the busy
// time-out of the file's lock. A statement that gives up fails with gaveUp()'s text.
class LockWait
{
public:
    static constexpr const char *Variable = "R01_LOCK_TIMEOUT_S";
    static constexpr int DefaultSeconds = 30;
    static constexpr int MostSeconds = 86400;

    // Throws DatabaseError when the variable holds no whole number of seconds from 1 to
    // MostSeconds.
    static int seconds();

    // Whether an engine's error says that a lock wait was given up.
    static bool isGiveUp(Dialect dialect, const QString &nativeCode, const QString &databaseText);
    static DatabaseError gaveUp(const QString &statementLabel, const QString &databaseText, const QString &nativeCode);
};

} // namespace data
