/*
 * Turns an operator name and typed text into one WHERE line with a single parameter. Predicado
 * maps the name to an SQL operator and adds the LIKE wildcards. buildSearchCondition applies the
 * case mode to both the value and the column, casts a column that is not text when needed, and
 * adds an ESCAPE clause on PostgreSQL. The typed text is only ever bound as a parameter, and the
 * column name is quoted as an identifier.
 */
#include "lookup/searchcondition.h"

#include "data/sqliteunicodecase.h"
#include "lookup/messages.h"

#include <stdexcept>

namespace lookup {

QStringList searchOperators()
{
    // The first three names become LIKE patterns; the last six are used as SQL operators as they
    // stand. Predicado relies on this split through mid(3).
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

Comparison Predicado(const QString &operador, const QString &valor)
{
    const QString value = valor.trimmed();
    // Example: "Contendo" with " ab " gives LIKE and "%ab%"; the value is trimmed first.
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE"), QLatin1Char('%') + value + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE"), value + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE"), QLatin1Char('%') + value};
    // For "=" to "<>", the operator name itself becomes the SQL operator.
    if (searchOperators().mid(3).contains(operador))
        return {operador, value};
    // An empty name means nothing was selected and gets its own message.
    throw std::invalid_argument((operador.isEmpty() ? Messages::tr("no search operator is selected")
                                                  : Messages::tr("unknown search operator: %1").arg(operador))
                                    .toStdString());
}

QString quotedIdentifier(const QString &name)
{
    QString doubled = name;
    // Example: a"b becomes "a""b", so the name cannot end the identifier early.
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

SearchCondition buildSearchCondition(data::Dialect dialect, const QString &column, data::FieldType columnType, CaseMode mode,
                                     const QString &operador, const QString &text)
{
    if (column.isEmpty())
        throw std::invalid_argument(Messages::tr("no search column is selected").toStdString());
    QString value = text;
    // The value is converted here so that it matches the UPPER or LOWER that is applied to the
    // column below.
    if (mode == CaseMode::Upper)
        value = data::toUpperText(value);
    else if (mode == CaseMode::Lower)
        value = data::toLowerText(value);
    const Comparison comparison = Predicado(operador, value);

    // A number or a date is compared through its text form when the comparison is a text
    // one (a case conversion or a LIKE): the server engines have no upper() or LIKE for
    // numbers.
    QString expression = quotedIdentifier(column);
    const bool isText = columnType == data::FieldType::Text || columnType == data::FieldType::Unknown;
    // Example: an integer column with AsTyped and "=" is compared directly. With "Contendo" it
    // becomes CAST("col" AS TEXT) LIKE. With Upper and "=" it becomes UPPER(CAST("col" AS TEXT)).
    if (!isText && (mode != CaseMode::AsTyped || comparison.isLike()))
        expression = QStringLiteral("CAST(%1 AS TEXT)").arg(expression);
    if (mode == CaseMode::Upper)
        expression = QStringLiteral("UPPER(%1)").arg(expression);
    else if (mode == CaseMode::Lower)
        expression = QStringLiteral("LOWER(%1)").arg(expression);

    // Example: a text column "nome" with Upper and "Iniciado" gives WHERE UPPER("nome") LIKE
    // :valor_pesquisa.
    QString line = QStringLiteral("WHERE %1 %2 :%3").arg(expression, comparison.sqlOperator, QLatin1String(SearchValueParam));
    // PostgreSQL's LIKE treats a backslash as an escape character; the user's backslash
    // is a plain character (tst_pesquisaglobal7: search, backslash-is-a-plain-character).
    if (comparison.isLike() && dialect == data::Dialect::Postgres)
        line += QStringLiteral(" ESCAPE ''");
    return {line, comparison.value};
}

} // namespace lookup
