#include "support/startup.h"

#include "hostdb/programstartup.h"

#include <QString>

namespace testsupport {

void startUp()
{
    static const hostdb::ProgramStartup startup{QString()};
}

} // namespace testsupport
