#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A small file system of its own (tmpfs) for tests of a disk that fills up. Mounting
// needs the right to mount; without it mounted() is false and reason() says why, so a
// test can skip. Unmounted when the object goes.
class SmallDisk
{
public:
    explicit SmallDisk(int kilobytes = 256);
    ~SmallDisk();
    Q_DISABLE_COPY_MOVE(SmallDisk)

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString path() const { return m_dir.path(); }

    // Fills the disk with a file named "filler" until about freeBytes are left.
    void fill(qint64 freeBytes);

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};

} // namespace testsupport
