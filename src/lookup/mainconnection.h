#pragma once

namespace data {
class Connection;
}

namespace lookup {

// The session module's main connection, which every lookup dialog binds to when it is
// created. Throws std::logic_error when the session module does not exist yet.
data::Connection &mainConnection();

} // namespace lookup
