/*
 * Returns ownFolder when it holds fileName or no relative path is given, else the cleaned
 * installed path if that holds the file, else ownFolder.
 */
#include "data/installedfolder.h"

#include <QDir>
#include <QFileInfo>

namespace data {

QString installedFolder(const QString &ownFolder, const QString &fileName, const QString &installedRelative)
{
    const QDir own(ownFolder);
    if (QFileInfo::exists(own.filePath(fileName)) || installedRelative.isEmpty())
        return ownFolder;
    const QString installed = QDir::cleanPath(own.filePath(installedRelative));
    return QFileInfo::exists(QDir(installed).filePath(fileName)) ? installed : ownFolder;
}

} // namespace data
