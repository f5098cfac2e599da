/*
 * Finds the role password in two places, in order: the environment variable first, then the
 * role_password key of the settings file in the folder given to setConfigFolder. required() turns
 * an empty result into a DatabaseError that names both places.
 */
#include "data/rolepasswordsetting.h"

#include "data/databaseerror.h"
#include "data/messages.h"
#include "data/settingsfile.h"

#include <QDir>

namespace data {

namespace {

QString &configFolder()
{
    // A function-local static holds the folder. It stays empty until setConfigFolder runs, and
    // while it is empty the file is not looked for at all.
    static QString folder;
    return folder;
}

QString readConfigFile()
{
    if (configFolder().isEmpty())
        return {};
    return settingFromFile(QDir(configFolder()).filePath(QLatin1String(RolePasswordSetting::ConfigFileName)), QStringLiteral("role_password"));
}

} // namespace

void RolePasswordSetting::setConfigFolder(const QString &folder)
{
    configFolder() = folder;
}

QString RolePasswordSetting::value()
{
    // A variable that is set but empty still wins over the file, so value() gives an empty
    // password and required() throws.
    if (qEnvironmentVariableIsSet(EnvironmentVariable))
        return qEnvironmentVariable(EnvironmentVariable);
    return readConfigFile();
}

QString RolePasswordSetting::required()
{
    const QString password = value();
    if (!password.isEmpty())
        return password;
    // With no folder set there is no path to show, so the message describes where the file sits
    // instead.
    const QString file = configFolder().isEmpty()
        ? Messages::tr("%1 beside the plug-in").arg(QLatin1String(ConfigFileName))
        : QDir::toNativeSeparators(QDir(configFolder()).filePath(QLatin1String(ConfigFileName)));
    throw DatabaseError(QStringLiteral("TALVO_USER"),
                        Messages::tr("the role password is set nowhere: it is looked for in the environment variable %1, then in the line "
                                     "role_password= of the file %2")
                            .arg(QLatin1String(EnvironmentVariable), file));
}

} // namespace data
