#pragma once

#include "data/dialect.h"

#include <QString>

namespace data {
class Connection;
}

namespace hostdb {

// Installs the suite's database stand-in on a connection of the database's owner (a
// PostgreSQL superuser or schema owner; a SQLite session given grantOwnerRights()):
// schemas and tables with their keys and indexes, the server routines, the role
// talvo_user with its privileges and the role's password (salted hash only).
class SchemaInstaller
{
public:
    // True when the database already holds the stand-in (the schema talvo or its tables).
    static bool isInstalled(data::Connection &connection);

    // Installs everything in one transaction. An installed database is refused unless
    // replace is true, which drops the whole stand-in first.
    static void install(data::Connection &connection, const QString &rolePassword, bool replace);

    // Stores a new role password (salted hash).
    static void setRolePassword(data::Connection &connection, const QString &rolePassword);

    // PostgreSQL: a login, created, or its password set when it exists. It is no member
    // of talvo_user (a membership left by an earlier installation is revoked): only
    // talvo.set_role_talvo_user with the role password enables that role. No-op on SQLite.
    static void createLogin(data::Connection &connection, const QString &user, const QString &password);

    // The object schema.name as the engine names it (schema__name on SQLite).
    static QString objectName(data::Dialect dialect, const QString &qualifiedName);
};

} // namespace hostdb
