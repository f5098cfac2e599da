/*
 * Reads one key=value setting with POSIX calls, so the opened file is checked before any byte is
 * read. The file is opened without blocking and checked with fstat to be a regular file. When
 * guarded, it must also be owned and writable as a secret's file should be. Qt then reads it line
 * by line. Each failure becomes an Unusable outcome with a translated reason; a missing file gives
 * the default Missing outcome.
 */
#include "startup/settingsfile.h"

#include "startup/messages.h"

#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace startup {

namespace {

QString systemProblem(int error)
{
    // EACCES and EPERM share one translated text; any other error falls back to the system's own
    // wording.
    switch (error) {
    case EACCES:
    case EPERM:
        return Messages::tr("permission denied");
    case ELOOP:
        return Messages::tr("a chain of symbolic links that never ends");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

SettingRead unusable(const QString &problem)
{
    return {SettingRead::Outcome::Unusable, {}, problem};
}

// Why a file that holds a secret may not be trusted, or nothing when it may.
QString untrusted(const struct stat &status)
{
    // Write permission for the group or for others is enough to refuse the file, whoever owns it.
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return Messages::tr("others than its owner may write it (chmod go-w)");
    // Accepted owners are root and the effective user, so a file the program itself created still
    // passes.
    if (status.st_uid != 0 && status.st_uid != ::geteuid())
        return Messages::tr("it belongs to another user (its owner must be root or the user running the program)");
    return {};
}

} // namespace

SettingRead readSetting(const QString &filePath, const QString &key, bool guarded)
{
    // The open itself does not wait (O_NONBLOCK) on a FIFO, and the checks are on what
    // was opened, symbolic links followed.
    const int fd = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        // A missing file or a path through a non-folder returns the default SettingRead: Missing,
        // with empty value and problem.
        if (error == ENOENT || error == ENOTDIR)
            return {};
        return unusable(systemProblem(error));
    }
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return unusable(systemProblem(error));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return unusable(Messages::tr("not a regular file"));
    }
    // Unguarded reads skip the ownership and permission checks and go straight to reading.
    if (const QString why = guarded ? untrusted(status) : QString(); !why.isEmpty()) {
        ::close(fd);
        return unusable(why);
    }
    QFile file;
    // Clearing the status flags turns O_NONBLOCK off again, so reads on the regular file behave
    // normally.
    if (::fcntl(fd, F_SETFL, 0) != 0 || !file.open(fd, QIODevice::ReadOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        const int error = errno;
        ::close(fd);
        return unusable(systemProblem(error));
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips comment lines, lines with no "=" (index -1) and lines whose key would be empty
        // ("=" at index 0).
        if (line.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        // The first line whose trimmed key matches, in any letter case, decides the result; later
        // lines with the same key are never seen.
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        const QString value = line.mid(equals + 1).trimmed();
        // An empty value ends the search as Unusable rather than trying a later line.
        if (value.isEmpty())
            return unusable(Messages::tr("the line %1= is empty").arg(key));
        return {SettingRead::Outcome::Found, value, {}};
    }
    // A read error is reported apart from a file that simply lacks the key.
    if (file.error() != QFileDevice::NoError)
        return unusable(file.errorString());
    return unusable(Messages::tr("it has no line %1=").arg(key));
}

QString settingFromFile(const QString &filePath, const QString &key)
{
    // The outcome is dropped, so Missing and Unusable both read as an empty text.
    return readSetting(filePath, key, false).value;
}

} // namespace startup
