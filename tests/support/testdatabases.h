#pragma once

#include "data/dialect.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// Every test that touches a database runs once per engine. The PostgreSQL server is
// the throwaway one that ./check starts and names in R01_TEST_PG; without it the
// PostgreSQL rows are skipped.
QList<data::Dialect> engines();
QString engineName(data::Dialect dialect);
bool postgresAvailable();

// A per-engine table for a _data function: the "dialect" column alone, to which the
// test adds its own columns and rows; or the column and one row per engine, named after
// the engine and, when given, the behaviour ("sqlite/refuses-overwrite-without-replace").
void addEngineColumn();
void addEngineRows(const char *behaviour = nullptr);

// The superuser's connection text (Unix socket, trust).
QString postgresAdminUri(const QString &dbname = QStringLiteral("postgres"));
// A TCP connection text on 127.0.0.1 for a login that must give its password.
QString postgresTcpUri(const QString &user, const QString &password, const QString &dbname);

// A new, empty database for one test: a PostgreSQL database created afresh (dropped
// first when it exists; named after the test program and name, so programs running in
// parallel never share one), or a new SQLite file inside dir. Returns the connection's
// "Database" value.
QString freshDatabase(data::Dialect dialect, const QString &name, const QTemporaryDir &dir);

// Skips the current data row when its engine is not available.
#define R01_REQUIRE_ENGINE(dialect)                                                                 \
    do {                                                                                            \
        if ((dialect) == data::Dialect::Postgres && !testsupport::postgresAvailable())              \
            QSKIP("R01_TEST_PG is not set: no PostgreSQL server for this run");                     \
    } while (false)

} // namespace testsupport
