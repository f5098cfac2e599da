#pragma once

#include <QString>

namespace cli {

// Texts from the database or the command line that reach a terminal. A terminal acts on
// control characters (ESC starts a sequence that may retitle or clear it, BEL sounds,
// NUL and C1 codes are read as commands) and the bidirectional controls reorder what
// follows on the line; none of them is written as it is. Each becomes an escape that
// shows what was there: \n, \r and \t for those three, \xHH up to U+00FF (\x1b, \x00,
// \x9b) and \uHHHH above (\u202e).
class TerminalText
{
public:
    // C0 controls, DEL, C1 controls, the line and paragraph separators and the
    // bidirectional marks, embeddings, overrides and isolates.
    static bool isControl(QChar c);
    // The escape that stands for c.
    static QString escape(QChar c);
    // A message line: each control character escaped, everything else as it is.
    static QString line(const QString &text);
};

} // namespace cli
