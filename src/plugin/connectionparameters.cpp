#include "plugin/connectionparameters.h"

namespace plugin {

namespace {

// The lines of a text broken at CR LF, CR or LF. A plain scan, not a regular expression:
// QRegularExpression matches nothing in a text that is not valid UTF-16 (a lone
// surrogate), which would read the whole text as one line (fuzz_parameters).
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

} // namespace

ConnectionParameters::ConnectionParameters(const QString &text)
    : m_lines(splitLines(text))
{
}

QString ConnectionParameters::value(const QString &key) const
{
    for (const QString &line : m_lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (QString::localeAwareCompare(line.left(equals).toUpper(), key.toUpper()) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

} // namespace plugin
