#include "data/sqlitehandle.h"

#include "data/databaseerror.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

namespace data {

sqlite3 *sqliteHandle(const QSqlDatabase &database)
{
    const QString context = QStringLiteral("Cannot use the SQLite session");
    const QSqlDriver *driver = database.driver();
    const QVariant handle = driver ? driver->handle() : QVariant();
    // Qt's SQLite driver registers the handle's type under SQLite's own struct name.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        throw DatabaseError(context, QStringLiteral("the driver %1 gives no SQLite handle (%2)")
                                         .arg(database.driverName().isEmpty() ? QStringLiteral("(none)") : database.driverName(),
                                              handle.isValid() ? QString::fromLatin1(handle.typeName()) : QStringLiteral("no handle")));
    }
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    if (!db)
        throw DatabaseError(context, QStringLiteral("the session is not open"));
    return db;
}

} // namespace data
