#include "host/cli/commands.h"

#include "host/cli/cli_demodb.h"

namespace cli {

const QList<Command> &commands()
{
    static const QList<Command> all = {
        {"demo-db", "demo-db --server TARGET [--seed N] [--head N] [--days N] [--replace]", "builds the demo database (a new SQLite file or a PostgreSQL URI) with days of slaughter up to 15/12/2026", runDemoDb},
    };
    return all;
}

} // namespace cli
