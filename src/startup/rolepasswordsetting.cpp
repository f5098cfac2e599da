/*
 * Supplies the role password: first the environment variable, then each file from settingsFiles()
 * in order. The folder stored by setConfigFolder is process-wide state that decides both candidate
 * paths at each call. required() reads the files a second time only when value() found nothing. It
 * gathers why each present file gave no password and throws a DatabaseError naming where the
 * password should be.
 */
#include "startup/rolepasswordsetting.h"

#include "data/databaseerror.h"
#include "startup/installedfolder.h"
#include "startup/messages.h"
#include "startup/settingsfile.h"

#include <QDir>

namespace startup {

namespace {

const char *const SettingKey = "role_password";

QString &configFolder()
{
    // Empty until setConfigFolder runs; it is read again at each call, so a later setConfigFolder
    // changes where the password is looked for.
    static QString folder;
    return folder;
}

QString fromEnvironment()
{
    return qEnvironmentVariable(RolePasswordSetting::EnvironmentVariable);
}

} // namespace

void RolePasswordSetting::setConfigFolder(const QString &folder)
{
    configFolder() = folder;
}

QStringList RolePasswordSetting::settingsFiles()
{
    QStringList files;
    if (!configFolder().isEmpty())
        files << QDir(configFolder()).filePath(QLatin1String(ConfigFileName));
    // An empty configFolder yields no installed folder either, so the list is empty and only the
    // environment can give the password.
    if (const QString installed = installedSettingsFolder(configFolder()); !installed.isEmpty())
        files << QDir(installed).filePath(QLatin1String(ConfigFileName));
    return files;
}

QString RolePasswordSetting::value()
{
    if (const QString password = fromEnvironment(); !password.isEmpty())
        return password;
    for (const QString &file : settingsFiles()) {
        const SettingRead read = readSetting(file, QLatin1String(SettingKey), true);
        // Missing and Unusable both fall through to the next file, so a bad file beside the
        // program does not hide the installation's.
        if (read.outcome == SettingRead::Outcome::Found)
            return read.value;
    }
    return {};
}

QString RolePasswordSetting::required()
{
    if (const QString password = value(); !password.isEmpty())
        return password;
    const QStringList files = settingsFiles();
    QStringList problems;
    for (const QString &file : files) {
        const SettingRead read = readSetting(file, QLatin1String(SettingKey), true);
        // Missing files add no problem; only files that exist and give nothing are explained.
        if (read.outcome == SettingRead::Outcome::Unusable)
            problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), read.problem);
    }
    // The last file listed is the one that should hold the password; with no files, the text names
    // the file beside the plug-in.
    const QString shouldHold = files.isEmpty() ? Messages::tr("%1 beside the plug-in").arg(QLatin1String(ConfigFileName))
                                               : QDir::toNativeSeparators(files.last());
    // No Unusable file means every candidate was missing, so the message only says where the
    // password is looked for.
    if (problems.isEmpty()) {
        throw data::DatabaseError(QStringLiteral("TALVO_USER"),
                            Messages::tr("the role password is set nowhere: it is looked for in the environment variable %1, then in the line "
                                         "role_password= of the file %2")
                                .arg(QLatin1String(EnvironmentVariable), shouldHold));
    }
    throw data::DatabaseError(QStringLiteral("TALVO_USER"),
                        Messages::tr("the role password cannot be read: %1 (it is looked for in the environment variable %2, then in the line "
                                     "role_password= of the file %3)")
                            .arg(problems.join(QLatin1String("; ")), QLatin1String(EnvironmentVariable), shouldHold));
}

} // namespace startup
