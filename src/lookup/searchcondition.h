#pragma once

#include "data/dialect.h"
#include "data/field.h"

#include <QString>
#include <QStringList>

namespace lookup {

// How the search compares letters: both sides in upper case, both in lower case, or as
// typed.
enum class CaseMode { Upper, Lower, AsTyped };

// The comparison that a search operator makes: the SQL operator and the value it is
// compared with (the trimmed text, with the wildcards of the LIKE operators).
struct Comparison
{
    QString sqlOperator; // "LIKE", "=", "<", "<=", ">", ">=" or "<>"
    QString value;
    bool isLike() const { return sqlOperator == QLatin1String("LIKE"); }
};

// The search operators, in the order the dialogs offer them.
QStringList searchOperators();

// The comparison for an operator name and a search value. Throws std::invalid_argument
// for a name that is not one of searchOperators().
Comparison Predicado(const QString &operador, const QString &valor);

// A column name as a double-quoted SQL identifier, inner double quotes doubled.
QString quotedIdentifier(const QString &name);

// The name of the one parameter a search condition binds.
inline constexpr const char *SearchValueParam = "valor_pesquisa";

// One search condition line ("WHERE <column expression> <operator> :valor_pesquisa")
// and the text to bind to its parameter. The column must come from the result's own
// column list; its type decides whether it is compared through its text form.
struct SearchCondition
{
    QString line;
    QString boundValue;
};
SearchCondition buildSearchCondition(data::Dialect dialect, const QString &column, data::FieldType columnType, CaseMode mode,
                                     const QString &operador, const QString &text);

} // namespace lookup
