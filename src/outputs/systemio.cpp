#include "outputs/systemio.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace outputs {

namespace {

// strerror_r comes in a GNU form (returns the text) and an XSI form (fills the buffer and
// returns 0): one overload for each result type.
[[maybe_unused]] const char *errorText(int result, const char *buffer) { return result == 0 ? buffer : "error"; }
[[maybe_unused]] const char *errorText(const char *result, const char *) { return result; }

} // namespace

int writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= written;
    }
    return 0;
}

QString systemErrorText(int error)
{
    char buffer[256] = {};
    return QString::fromLocal8Bit(errorText(strerror_r(error, buffer, sizeof buffer), buffer));
}

} // namespace outputs
