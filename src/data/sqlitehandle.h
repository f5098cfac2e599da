#pragma once

class QSqlDatabase;
struct sqlite3;

namespace data {

// The SQLite handle behind an open session of Qt's SQLite driver, for the C functions
// that Qt's SQL classes do not offer (scripts, user functions, the authorizer). The
// driver hands it over as a QVariant; its type is checked before the handle is used.
// Throws data::DatabaseError when the session belongs to another driver, when the
// driver gives no handle of SQLite's type, or when the session is not open.
sqlite3 *sqliteHandle(const QSqlDatabase &database);

} // namespace data
