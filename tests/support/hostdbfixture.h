#pragma once

#include "data/connection.h"
#include "data/dialect.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace hostdbtest {

// The role password of every test database (a test value, not an installation's).
inline const QString RolePassword = QStringLiteral("TESTE0ROLE0PASSWORD0123456789");

// One statement written once with PostgreSQL's names, line by line as the engines read it
// (data::spelled()).
data::DialectText both(const QStringList &postgresLines);

// A new database of the engine with the stand-in installed, on a connection with the
// owner's rights. databaseValue receives the connection's "Database" value.
std::unique_ptr<data::Connection> installedDatabase(data::Dialect dialect, const QString &name, const QTemporaryDir &dir,
                                                    QString *databaseValue = nullptr);

// A connection to an installed database as an ordinary login (PostgreSQL: over TCP
// with its password; SQLite: the file with that user name), not yet connected.
std::unique_ptr<data::Connection> loginConnection(data::Connection &owner, const QString &databaseValue,
                                                  const QString &user, const QString &password);

// Every row of a result as normalised texts, so both engines' values compare equal.
QStringList rowsAsText(data::Connection &connection, const data::DialectText &text);

} // namespace hostdbtest
