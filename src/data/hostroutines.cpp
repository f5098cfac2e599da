/*
 * Rewrites statements written with PostgreSQL's spelling into SQLite's, and splits statement text
 * into lines to build DialectText pairs. qualified() joins a schema and a name; spelled() applies
 * it to every suite name it finds in a text. bothDialects() and routineCall() return the SQLite
 * text first and the PostgreSQL text second, in the order of DialectText's fields.
 */
#include "data/hostroutines.h"

#include <QRegularExpression>

namespace data {

QString qualified(Dialect dialect, const QString &schema, const QString &name)
{
    return dialect == Dialect::Postgres ? schema + QLatin1Char('.') + name : schema + QStringLiteral("__") + name;
}

QString qualified(Dialect dialect, const QString &qualifiedName)
{
    // Split only at the first dot: "a.b.c" becomes schema "a" and name "b.c", which SQLite spells
    // "a__b.c".
    const qsizetype dot = qualifiedName.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return qualifiedName;
    return qualified(dialect, qualifiedName.left(dot), qualifiedName.mid(dot + 1));
}

QString spelled(Dialect dialect, const QString &postgresText)
{
    if (dialect == Dialect::Postgres)
        return postgresText;
    static const QRegularExpression suiteName(QStringLiteral("\\b(talvo(?:_fis|_pcp|_pec|_fin|_ven)?)\\.(\\w+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression parameterCast(QStringLiteral("cast\\((:\\w+) as (?:numeric|date|integer|text|timestamp)\\)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QString text;
    text.reserve(postgresText.size());
    qsizetype from = 0;
    // Rebuilt piece by piece: the text before each match is copied, then the match is replaced by
    // its qualified form.
    for (auto it = suiteName.globalMatch(postgresText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += QStringView(postgresText).mid(from, match.capturedStart() - from);
        text += qualified(dialect, match.captured(1), match.captured(2));
        from = match.capturedEnd();
    }
    text += QStringView(postgresText).mid(from);
    // \1 keeps only the parameter: "cast(:d as date)" becomes ":d".
    text.replace(parameterCast, QStringLiteral("\\1"));
    // These two are plain text replacements, matched exactly as written here, with this case and
    // spacing.
    text.replace(QStringLiteral(" collate \"C\""), QString());
    text.replace(QStringLiteral("double precision"), QStringLiteral("real"));
    return text;
}

QStringList statementLines(const QString &text)
{
    // Blank lines inside the statement are kept; only those at either end are dropped.
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

DialectText bothDialects(const QString &postgresText)
{
    return DialectText{statementLines(spelled(Dialect::Sqlite, postgresText)), statementLines(postgresText)};
}

DialectText bothDialects(const QStringList &postgresLines)
{
    return bothDialects(postgresLines.join(QLatin1Char('\n')));
}

DialectText routineCall(const QString &schema, const QString &name, const QString &arguments)
{
    auto call = [&](Dialect d) {
        // The argument list is inserted as given, unchanged on both engines.
        return QStringList{QStringLiteral("select %1(%2)").arg(qualified(d, schema, name), arguments)};
    };
    return DialectText{call(Dialect::Sqlite), call(Dialect::Postgres)};
}

} // namespace data
