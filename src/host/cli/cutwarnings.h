#pragma once

#include "engine/cuttext.h"

#include <QString>

#include <vector>

class QTextStream;

namespace cli {

// The warning r01 gives on standard error for a text that does not print whole:
//   r01: aviso: texto cortado na página 3, campo ppDBText12: "..."
// The whole text is quoted on one line (a backslash and a quote are written \\ and \",
// a line break and every other control character as TerminalText escapes them: \n,
// \x1b, \u202e), so that every warning stays one line and the terminal acts on none.
class CutWarnings
{
public:
    static QString line(const engine::CutText &cut);
    static void write(const std::vector<engine::CutText> &cuts, QTextStream &out);
};

} // namespace cli
