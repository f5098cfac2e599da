#include "outputs/pathwriteroutputfile.h"

#include "outputs/messages.h"
#include "outputs/outputfileerror.h"
#include "outputs/systemio.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace outputs {

PathWriterOutputFile::PathWriterOutputFile(const QString &path)
    : m_file(path)
{
}

void PathWriterOutputFile::commit()
{
    // The writer may have replaced the file rather than written into the one made for
    // it, so what is flushed is what the name leads to now, not the descriptor held.
    const QByteArray written = QFile::encodeName(m_file.temporaryPath());
    const int fd = ::open(written.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        throw OutputFileError(m_file.targetPath(), systemErrorText(errno));
    struct stat status;
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const int syncError = regular && ::fsync(fd) != 0 ? errno : 0;
    const int closeError = ::close(fd) != 0 ? errno : 0;
    if (!regular)
        throw OutputFileError(m_file.targetPath(), Messages::tr("the writer left no regular file"));
    if (syncError != 0 || closeError != 0)
        throw OutputFileError(m_file.targetPath(), systemErrorText(syncError != 0 ? syncError : closeError));
    m_file.commit();
}

} // namespace outputs
