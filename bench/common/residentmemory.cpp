/*
 * Locks current and future pages in RAM. On failure it reports errno, which is saved at once,
 * before the Qt call can change it.
 */
#include "residentmemory.h"

#include <cerrno>

#include <sys/mman.h>

namespace bench {

QString keepMemoryResident()
{
    if (::mlockall(MCL_CURRENT | MCL_FUTURE) == 0)
        return {};
    const int error = errno;
    return QStringLiteral("memory not locked (%1); figures may move between runs on a machine that pages out idle memory")
        .arg(qt_error_string(error));
}

} // namespace bench
