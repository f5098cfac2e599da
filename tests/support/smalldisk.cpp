#include "smalldisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

SmallDisk::SmallDisk(int kilobytes)
{
    if (!m_dir.isValid()) {
        m_reason = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray options = QByteArrayLiteral("size=") + QByteArray::number(kilobytes) + QByteArrayLiteral("k");
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_reason = QStringLiteral("cannot mount a small tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill(qint64 freeBytes)
{
    const QByteArray path = QFile::encodeName(filePath(QStringLiteral("filler")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'x');
    qint64 size = 0;
    while (::write(fd, block.constData(), std::size_t(block.size())) == block.size())
        size += block.size();
    // Give back whole pages until about freeBytes are free again.
    const int ignored = ::ftruncate(fd, qMax<qint64>(0, size - freeBytes));
    Q_UNUSED(ignored);
    ::close(fd);
}

} // namespace testsupport
