#pragma once

namespace data {

class Connection;

// What a new PostgreSQL session checks and sets before the suite's set-up gives it the
// role, all through libpq's unnamed statements, so a refusal leaves nothing behind on
// the server (no role, no prepared statement, no setting):
// - a read-only hot standby is refused: the role is granted by a write, and the report
//   stages its legend totals; it needs the primary;
// - a connection pooler that does not keep one server session per client (PgBouncer in
//   transaction or statement pooling) is refused: the role, the current company and the
//   national-language settings are session state, which such a pooler hands on to other
//   clients, and Qt's driver names its prepared statements in the session;
// - the session's lock wait is bounded (LockWait).
class PgSessionChecks
{
public:
    // Throws DatabaseError with the reason; the caller closes the session then.
    static void run(Connection &connection);
};

} // namespace data
