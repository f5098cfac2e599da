#pragma once

namespace data {
class Connection;
}

namespace hostdb {

// Installs, once per process, the set-up that every new SQLite session of the suite's
// database runs: the server routines (talvo__sysdate(), talvo_pec__pkg_lote_abate_currais(...)
// and the others, as C++ functions on the session's handle), the session's private
// scratch table talvo__clausula_in, and the guard that keeps the suite's tables
// closed until talvo__set_role_talvo_user(password) has enabled the role. A step of
// ProgramStartup, which programs and tests make instead of calling it. It also makes
// finalizeSqliteSession() the connection's close hook for SQLite.
void installSqliteRoutines();

// Finalises the statements that the routines keep prepared on an open SQLite session;
// the connection runs it just before the session closes.
void finalizeSqliteSession(data::Connection &connection);

// Gives an open SQLite session the database owner's rights: every table is open to it
// without the role, the role password's table included. For the installer, the demo
// generator and test fixtures; no SQL statement can reach it.
void grantOwnerRights(data::Connection &connection);

} // namespace hostdb
