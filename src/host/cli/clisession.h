#pragma once

#include "data/tglobal_library.h"
#include "host/cli/options.h"

#include <functional>
#include <memory>

namespace cli {

// A database session for one command, set up the way the plug-in sets up its own:
// the session module connects to --server as --user (password from R01_PASSWORD), runs
// the session set-up (role password from R01_ROLE_PASSWORD or the configuration file)
// and makes --company current when given (a whole number that fits the company
// column, of a company that exists and that the user may choose).
class CliSession
{
public:
    static QStringList optionNames() { return {QStringLiteral("server"), QStringLiteral("user"), QStringLiteral("company")}; }

    explicit CliSession(const Options &options);
    ~CliSession();

    data::TGlobal_Library &module() { return *m_module; }
    data::Connection &connection() { return m_module->DBXConnection(); }
    // The session's user as the database names it.
    static QString userName(data::Connection &connection);

private:
    std::unique_ptr<data::TGlobal_Library> m_module;
};

// Runs a command body and turns errors into one line on standard error and an exit code:
// 2 for usage errors, 1 for everything else.
int runReportingErrors(const std::function<int()> &body);

} // namespace cli
