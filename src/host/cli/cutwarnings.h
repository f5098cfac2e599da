#pragma once

#include "engine/cuttext.h"

#include <QString>

#include <vector>

class QTextStream;

namespace cli {

// The warning r01 gives on standard error for a text that does not print whole:
//   r01: aviso: texto cortado na página 3, campo ppDBText12: "..."
// The whole text is quoted on one line (a backslash, a quote and a line break are
// written \\, \" and \n), so that every warning stays one line.
class CutWarnings
{
public:
    static QString line(const engine::CutText &cut);
    static void write(const std::vector<engine::CutText> &cuts, QTextStream &out);
};

} // namespace cli
