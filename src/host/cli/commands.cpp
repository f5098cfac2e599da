#include "host/cli/commands.h"

namespace cli {

const QList<Command> &commands()
{
    static const QList<Command> all = {
    };
    return all;
}

} // namespace cli
