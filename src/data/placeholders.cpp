#include "data/placeholders.h"

namespace data {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    // Besides letters, digits and '_', the characters '$' and '#' continue a name, so ":a$1" is
    // one parameter named "A$1".
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Copies a quoted run starting at i (the opening quote) and returns the index past it.
qsizetype copyQuoted(const QString &sql, qsizetype i, QString &out)
{
    const QChar quote = sql.at(i);
    out += quote;
    ++i;
    while (i < sql.size()) {
        out += sql.at(i);
        if (sql.at(i) == quote) {
            if (i + 1 < sql.size() && sql.at(i + 1) == quote) { // doubled quote stays inside
                out += sql.at(i + 1);
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unclosed quote copies the rest of the text and returns sql.size().
    return i;
}

} // namespace

PositionalStatement toPositional(const QString &sql)
{
    PositionalStatement result;
    result.text.reserve(sql.size());
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = copyQuoted(sql, i, result.text);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? n : end;
            result.text += sql.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            result.text += sql.mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char(':') && (next == QLatin1Char(':') || next == QLatin1Char('='))) {
            result.text += c;
            result.text += next;
            i += 2;
        } else if (c == QLatin1Char(':') && isNameStart(next)) {
            qsizetype end = i + 1;
            while (end < n && isNamePart(sql.at(end)))
                ++end;
            // Example: ":Id = :id" gives the text "? = ?" and the names ["ID", "ID"], one entry
            // per marker.
            result.names << sql.mid(i + 1, end - i - 1).toUpper();
            result.text += QLatin1Char('?');
            i = end;
        } else {
            result.text += c;
            ++i;
        }
    }
    return result;
}

} // namespace data
