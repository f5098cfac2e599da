#include "plugin/displayprobe.h"

#include "plugin/messages.h"

#include <xcb/xcb.h>

#include <memory>

namespace plugin {

namespace {

struct XcbDisconnect
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};

// Qt chooses its X11 platform unless QT_QPA_PLATFORM names another one.
bool platformIsX11(const QString &platform)
{
    return platform.isEmpty() || platform.startsWith(QLatin1String("xcb"));
}

} // namespace

QString platformUnavailableReason()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platformIsX11(platform))
        return {}; // offscreen, minimal, wayland...: those report their own failures
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return {};
        return Messages::tr("The R01 plug-in cannot show a window: there is no display "
                            "(DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are all unset)");
    }
    // xcb_connect always gives a connection object, in an error state when it failed.
    const std::unique_ptr<xcb_connection_t, XcbDisconnect> connection(xcb_connect(display.constData(), nullptr));
    if (!connection || xcb_connection_has_error(connection.get()) != 0)
        return Messages::tr("The R01 plug-in cannot show a window: the display \"%1\" (DISPLAY) cannot be opened")
            .arg(QString::fromLocal8Bit(display));
    return {};
}

} // namespace plugin
