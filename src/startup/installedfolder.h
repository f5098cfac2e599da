#pragma once

#include <QString>

namespace startup {

// The folder that holds a file of the installation, for a program or the plug-in lying in
// ownFolder: ownFolder itself when the file lies there (a build folder, a copy beside the
// program), else the folder where an installation puts it, given relative to ownFolder
// (as cmake/R01InstallPaths.cmake reckons it), when the file lies there; else ownFolder,
// so that a message about the missing file names the first place it is looked for.
// Reckoned from where the caller lies, an installation under a DESTDIR works as one
// under its prefix.
QString installedFolder(const QString &ownFolder, const QString &fileName, const QString &installedRelative);

// The installation's settings folder for a program or plug-in that lies in ownFolder,
// where an installation puts it (PREFIX/bin, PREFIX/lib/<arch>/r01): the prefix's
// configuration folder, PREFIX/etc/r01, but /etc/r01 for the prefix /usr (as
// GNUInstallDirs has it; cmake/R01Install.cmake installs the file by the same rule).
// Empty when ownFolder is no such place (a build folder, a copy elsewhere): such a
// program reads no installation's settings.
QString installedSettingsFolder(const QString &ownFolder);

} // namespace startup
