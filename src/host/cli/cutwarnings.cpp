/*
 * Turns cut-text records into warning lines on a text stream. write groups the cuts through
 * CutTextGroup::grouped and writes one line per group. line picks the wording and makes the
 * heading and the text terminal-safe through TerminalText.
 */
#include "host/cli/cutwarnings.h"

#include "host/cli/messages.h"
#include "host/cli/terminaltext.h"

#include <QTextStream>

namespace cli {

namespace {

QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        // Backslash and quote are escaped, so the closing quote always ends the text: a"b is
        // written "a\"b".
        if (c == QLatin1Char('\\') || c == QLatin1Char('"')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (TerminalText::isControl(c)) {
            out += TerminalText::escape(c);
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace

QString CutWarnings::line(const engine::CutTextGroup &cut)
{
    // The singular or plural wording follows the group's page count.
    const QString text = cut.pages.size() == 1 ? Messages::tr("r01: warning: text cut on page %1, field %2: %3")
                                               : Messages::tr("r01: warning: text cut on pages %1, field %2: %3");
    return text.arg(cut.pagesText(), TerminalText::line(cut.heading), quoted(cut.text));
}

void CutWarnings::write(const std::vector<engine::CutText> &cuts, QTextStream &out)
{
    for (const engine::CutTextGroup &cut : engine::CutTextGroup::grouped(cuts))
        out << line(cut) << '\n';
    // Flushed so that each warning is out before anything written next.
    out.flush();
}

} // namespace cli
