#pragma once

#include <QString>

namespace data {

// The folder that holds a file of the installation, for a program or the plug-in lying in
// ownFolder: ownFolder itself when the file lies there (a build folder, a copy beside the
// program), else the folder where an installation puts it, given relative to ownFolder
// (as cmake/R01InstallPaths.cmake reckons it), when the file lies there; else ownFolder,
// so that a message about the missing file names the first place it is looked for.
// Reckoned from where the caller lies, an installation under a DESTDIR works as one
// under its prefix.
QString installedFolder(const QString &ownFolder, const QString &fileName, const QString &installedRelative);

} // namespace data
