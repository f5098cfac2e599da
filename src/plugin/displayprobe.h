#pragma once

#include <QString>

namespace plugin {

// Whether Qt's platform can start in this process. Qt ends the whole process when its
// platform cannot connect to the display it was told to use (an X display named in
// DISPLAY where nothing listens or logins are refused), and inside a host that would end
// the host: so the plug-in asks first, the same way Qt's X11 platform connects, and
// refuses with the reason instead. Empty when the platform can start.
QString platformUnavailableReason();

} // namespace plugin
