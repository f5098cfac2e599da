#pragma once

#include "engine/cuttext.h"
#include "engine/cuttextgroup.h"

#include <QString>

#include <vector>

class QTextStream;

namespace cli {

// The warnings r01 gives on standard error for texts that do not print whole, one per
// distinct text of a field with the pages where it was cut, the field named by the
// heading the page prints for it:
//   r01: aviso: texto cortado na página 3, campo Habilitação: "..."
//   r01: aviso: texto cortado nas páginas 1–40, campo Empresa: "..."
// The whole text is quoted on one line (a backslash and a quote are written \\ and \",
// a line break and every other control character as TerminalText escapes them: \n,
// \x1b, \u202e), so that every warning stays one line and the terminal acts on none.
class CutWarnings
{
public:
    static QString line(const engine::CutTextGroup &cut);
    static void write(const std::vector<engine::CutText> &cuts, QTextStream &out);
};

} // namespace cli
