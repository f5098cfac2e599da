#include "support/startup.h"

#include "startup/programstartup.h"

#include <QString>

namespace testsupport {

void startUp()
{
    static const startup::ProgramStartup startup{QString()};
}

} // namespace testsupport
