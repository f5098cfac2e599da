#pragma once

#include "host/cli/options.h"

#include <optional>

namespace data {
class Connection;
}

namespace cli {

// --company: a whole number that fits the company column, and a company that exists
// and that the session's user may choose.
struct CompanyChoice
{
    // The value of --company, or nothing when it is not given. Anything but a whole
    // number of at most six digits is a usage error that quotes the text given.
    static std::optional<qint64> fromOptions(const Options &options);

    // Fails with a plain message when the company does not exist or the session's user
    // may not choose it.
    static void require(data::Connection &connection, qint64 company);
};

} // namespace cli
