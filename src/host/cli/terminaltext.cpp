/*
 * Decides which characters a terminal would act on and replaces each with a visible escape.
 * isControl picks the characters, escape spells them, and line applies both to a whole text.
 * CutWarnings adds its quoting on top of these.
 */
#include "host/cli/terminaltext.h"

namespace cli {

bool TerminalText::isControl(QChar c)
{
    const char16_t u = c.unicode();
    // Each UTF-16 unit is checked alone.
    return u < 0x20 || (u >= 0x7f && u <= 0x9f) // C0, DEL, C1
        || u == 0x061c                           // Arabic letter mark
        || u == 0x200e || u == 0x200f            // left-to-right and right-to-left marks
        || (u >= 0x2028 && u <= 0x202e)          // line and paragraph separators, embeddings, overrides
        || (u >= 0x2066 && u <= 0x2069);         // isolates
}

QString TerminalText::escape(QChar c)
{
    switch (c.unicode()) {
    case '\n': return QStringLiteral("\\n");
    case '\r': return QStringLiteral("\\r");
    case '\t': return QStringLiteral("\\t");
    default: break;
    }
    if (c.unicode() <= 0xff)
        return QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    return QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
}

QString TerminalText::line(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isControl(c))
            out += escape(c);
        else
            out += c;
    }
    return out;
}

} // namespace cli
