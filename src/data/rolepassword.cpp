#include "data/rolepassword.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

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
    QFile file(QDir(configFolder()).filePath(QLatin1String(RolePassword::ConfigFileName)));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed().compare(QLatin1String("role_password"), Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return {};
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
