/*
 * Converts letter case one code point at a time, installs these conversions as SQLite's upper()
 * and lower() on a session, and then switches LIKE to case-sensitive matching. Both SQL functions
 * are instances of one template. It decodes the UTF-8 argument, converts it with toUpperText or
 * toLowerText, and returns UTF-8.
 */
#include "data/sqliteunicodecase.h"

#include "data/databaseerror.h"
#include "data/messages.h"

#include <QList>

#include <sqlite3.h>

namespace data {

namespace {

template<typename Convert>
QString convertEachCharacter(const QString &text, Convert convert)
{
    // Working on UCS-4 code points means a character outside the BMP is converted as one unit.
    // Each code point maps to exactly one, so the count of code points never changes.
    QList<uint> characters = text.toUcs4();
    for (uint &character : characters)
        character = convert(char32_t(character));
    // The cast reads the uint buffer as char32_t code points of the same width.
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), characters.size());
}

template<QString (*Convert)(const QString &)>
void caseFunction(sqlite3_context *context, int argumentCount, sqlite3_value **arguments)
{
    // A NULL argument gives a NULL result, as SQL case functions do. The count check rejects any
    // arity other than one.
    if (argumentCount != 1 || sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0]));
    const int bytes = sqlite3_value_bytes(arguments[0]);
    // The byte count belongs to the UTF-8 text that sqlite3_value_text just produced, which is why
    // it is read after that call.
    const QByteArray converted = Convert(QString::fromUtf8(text, bytes)).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because converted is destroyed
    // when this function returns.
    sqlite3_result_text(context, converted.constData(), int(converted.size()), SQLITE_TRANSIENT);
}

void check(sqlite3 *handle, int rc, const char *what)
{
    if (rc != SQLITE_OK)
        throw DatabaseError(Messages::tr("Cannot set up %1").arg(QLatin1String(what)), QString::fromUtf8(sqlite3_errmsg(handle)),
                            QString::number(rc));
}

} // namespace

QString toUpperText(const QString &text)
{
    return convertEachCharacter(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString toLowerText(const QString &text)
{
    return convertEachCharacter(text, [](char32_t c) { return QChar::toLower(c); });
}

void registerUnicodeCase(sqlite3 *handle)
{
    // SQLITE_DETERMINISTIC tells SQLite that the same input always gives the same output, which
    // allows these functions in places such as indexed expressions.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    check(handle, sqlite3_create_function_v2(handle, "upper", 1, flags, nullptr, &caseFunction<toUpperText>, nullptr, nullptr, nullptr),
          "upper()");
    check(handle, sqlite3_create_function_v2(handle, "lower", 1, flags, nullptr, &caseFunction<toLowerText>, nullptr, nullptr, nullptr),
          "lower()");
    check(handle, sqlite3_exec(handle, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr), "LIKE");
}

} // namespace data
