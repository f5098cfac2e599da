#pragma once

#include <QString>

namespace data {

// The password of the database role TALVO_USER is a setting of the installation.
// It comes from the environment variable R01_ROLE_PASSWORD or, when that is not set,
// from the line "role_password=..." of the configuration file r01plugin.conf beside the
// plug-in library (beside the program for the r01 command line). The environment wins.
// The value is never logged or shown.
class RolePasswordSetting
{
public:
    static constexpr const char *EnvironmentVariable = "R01_ROLE_PASSWORD";
    static constexpr const char *ConfigFileName = "r01plugin.conf";

    // The folder that holds the configuration file (the plug-in's or the program's own).
    static void setConfigFolder(const QString &folder);
    // The password, or an empty text when neither source gives one.
    static QString value();
    // The password; when neither source gives one, a DatabaseError that says so and
    // where it is looked for (the variable and the settings file's path).
    static QString required();
};

} // namespace data
