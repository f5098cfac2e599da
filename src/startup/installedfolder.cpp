/*
 * Finds installation folders from the folder a program or plug-in lies in. One function keeps that
 * folder or takes a relative installed one, by where a given file exists. The other maps an
 * installed program or plug-in folder to its prefix's settings folder.
 */
#include "startup/installedfolder.h"

#include <QDir>
#include <QFileInfo>

namespace startup {

QString installedFolder(const QString &ownFolder, const QString &fileName, const QString &installedRelative)
{
    const QDir own(ownFolder);
    // An empty installedRelative means there is no installed place to try, so ownFolder stands.
    if (QFileInfo::exists(own.filePath(fileName)) || installedRelative.isEmpty())
        return ownFolder;
    const QString installed = QDir::cleanPath(own.filePath(installedRelative));
    return QFileInfo::exists(QDir(installed).filePath(fileName)) ? installed : ownFolder;
}

QString installedSettingsFolder(const QString &ownFolder)
{
    if (ownFolder.isEmpty())
        return {};
    const QString own = QDir::cleanPath(QDir(ownFolder).absolutePath());
    for (const char *installedAs : {R01_INSTALL_BINDIR, R01_INSTALL_PLUGINDIR}) {
        const QString suffix = QLatin1Char('/') + QLatin1String(installedAs);
        if (!own.endsWith(suffix))
            continue;
        const QString prefix = own.left(own.size() - suffix.size());
        // With a suffix "/bin", own "/usr/bin" leaves prefix "/usr", so base is "/" and the result
        // "/etc/r01". Own "/bin" leaves "" and checks "/", whose dirName is not usr, giving
        // "/etc/r01" too.
        const QString base = QDir(prefix.isEmpty() ? QStringLiteral("/") : prefix).dirName() == QLatin1String("usr")
            ? QDir::cleanPath(prefix + QStringLiteral("/.."))
            : prefix;
        return QDir::cleanPath(base + QStringLiteral("/etc/r01"));
    }
    return {};
}

} // namespace startup
