/*
 * Takes the raw sqlite3 pointer out of a Qt SQL session. It checks the driver, the type name of
 * the variant and the pointer itself before handing the pointer over, and each failed check throws
 * a DatabaseError under the same context text.
 */
#include "data/sqlitehandle.h"

#include "data/databaseerror.h"
#include "data/messages.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

namespace data {

sqlite3 *sqliteHandle(const QSqlDatabase &database)
{
    const QString context = Messages::tr("Cannot use the SQLite session");
    const QSqlDriver *driver = database.driver();
    // A session with no driver gives an invalid variant, which the next check reports as "no
    // handle".
    const QVariant handle = driver ? driver->handle() : QVariant();
    // Qt's SQLite driver registers the handle's type under SQLite's own struct name.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        throw DatabaseError(context, Messages::tr("the driver %1 gives no SQLite handle (%2)")
                                         .arg(database.driverName().isEmpty() ? Messages::tr("(none)") : database.driverName(),
                                              handle.isValid() ? QString::fromLatin1(handle.typeName()) : Messages::tr("no handle")));
    }
    // The variant holds a sqlite3 pointer by value, so constData() points at that pointer and is
    // dereferenced once. A null result means no connection is open.
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    if (!db)
        throw DatabaseError(context, Messages::tr("the session is not open"));
    return db;
}

} // namespace data
