#pragma once

#include <QString>

struct sqlite3;

namespace data {

// Letter case as the suite's servers convert it: one character for one character,
// accented letters included ("ção" <-> "ÇÃO"). The search dialogs convert a user's text
// with these so that it matches what the database's upper() and lower() make of a column.
QString toUpperText(const QString &text);
QString toLowerText(const QString &text);

// SQLite's own upper() and lower() convert ASCII letters only, and its LIKE ignores the
// case of ASCII letters. On a new SQLite session this replaces upper() and lower() with
// the conversions above and makes LIKE compare letters as written, as the server
// engines do. Throws data::DatabaseError when SQLite refuses.
void registerUnicodeCase(sqlite3 *handle);

} // namespace data
