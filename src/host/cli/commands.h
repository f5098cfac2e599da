#pragma once

#include <QStringList>

namespace cli {

// One command of the r01 program: its name, a one-line summary (its untranslated source
// text; Messages::tr gives it in the product's language), and the function that
// runs it with the arguments after the command name. It returns the exit code.
struct Command
{
    const char *name;
    const char *usage;
    const char *summary;
    int (*run)(const QStringList &args);
};

const QList<Command> &commands();

} // namespace cli
