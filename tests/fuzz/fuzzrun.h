#pragma once

#include "textgenerator.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace fuzz {

// A property an input broke; the text says which and shows the input.
class Finding : public std::runtime_error
{
public:
    explicit Finding(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }
};

// Throws a Finding with the text when condition is false.
inline void check(bool condition, const QString &text)
{
    if (!condition)
        throw Finding(text);
}

// Runs check on generated inputs and reports the outcome: one closing line with the
// number of inputs and the time on success; on a finding, the input's number and how to
// run it alone, exit status 1. An input that runs past the time limit ends the program
// (exit status 3) as a hang, naming the input. check draws its input from the Random it
// is given, which depends only on the seed and the input's number.
//
// Arguments: --iterations N (default: defaultIterations), --seed S (default 1),
// --only I (input I alone), --timeout SECONDS (per input, default 10), --keep-going
// (report the first 20 findings, count them all, and go on to the last input).
// Keeps Qt's debug, information and warning messages out of the run's output (fonts
// without a script's tables, platform notices: thousands of them for unusual texts);
// critical and fatal messages still show.
void dropQtWarnings();

int runInputs(const char *name, int argc, char **argv, std::uint64_t defaultIterations,
              const std::function<void(Random &random)> &check);

} // namespace fuzz
