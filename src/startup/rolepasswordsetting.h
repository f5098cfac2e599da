#pragma once

#include <QString>
#include <QStringList>

namespace startup {

// The password of the database role TALVO_USER is a setting of the installation.
// It comes from the environment variable R01_ROLE_PASSWORD when that is set and not
// empty, else from the line "role_password=..." of the settings file r01plugin.conf:
// the one beside the plug-in library (beside the program for the r01 command line),
// then, for a program or plug-in that lies where an installation puts it, the
// installation's (installedSettingsFolder()). A file that gives no password (missing,
// not a regular file, without the line, unreadable, or writable by others) does not
// hide the next one. The value is never logged or shown.
class RolePasswordSetting
{
public:
    static constexpr const char *EnvironmentVariable = "R01_ROLE_PASSWORD";
    static constexpr const char *ConfigFileName = "r01plugin.conf";

    // The folder of the program or plug-in, which may hold the settings file beside it.
    static void setConfigFolder(const QString &folder);
    // The settings files looked at, in order; the last is the one that should hold the
    // password (the installation's, for an installed program).
    static QStringList settingsFiles();
    // The password, or an empty text when no source gives one.
    static QString value();
    // The password; when no source gives one, a DatabaseError that names the file that
    // should hold it and, for each file that is there but gives none, why.
    static QString required();
};

} // namespace startup
