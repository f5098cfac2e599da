#include "data/rolepassword.h"

#include "data/settingsfile.h"

#include <QDir>

namespace data {

namespace {

QString &configFolder()
{
    static QString folder;
    return folder;
}

QString readConfigFile()
{
    if (configFolder().isEmpty())
        return {};
    return settingFromFile(QDir(configFolder()).filePath(QLatin1String(RolePassword::ConfigFileName)), QStringLiteral("role_password"));
}

} // namespace

void RolePassword::setConfigFolder(const QString &folder)
{
    configFolder() = folder;
}

QString RolePassword::value()
{
    if (qEnvironmentVariableIsSet(EnvironmentVariable))
        return qEnvironmentVariable(EnvironmentVariable);
    return readConfigFile();
}

} // namespace data
