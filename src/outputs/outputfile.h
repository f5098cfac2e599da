#pragma once

#include <QIODevice>
#include <QString>

namespace outputs {

// A file that is written in full or not at all. The bytes go to a new temporary file
// in the destination's folder; commit() writes out what is buffered, flushes the file
// to the disk, closes it and renames it over the destination, checking every step.
// Until then the destination keeps what it held. When the object goes without a
// successful commit (a failed step, an exception, a signal that ends the program) the
// temporary file is removed. Every error is an OutputFileError with the system's own
// reason. A destination that is a symbolic link is written where the link points.
class OutputFile : public QIODevice
{
public:
    // What the destination would be for this path, or an OutputFileError when it cannot
    // be a file: an empty path, a folder (or a path ending in "/"), something that is not
    // a regular file (a FIFO, a device), a file without write permission ("Permission
    // denied", for root too), a folder that does not exist or that this user may not
    // write in. The folder is resolved as the system resolves it (a ".." after a
    // symbolic link leads to the link target's parent). Nothing is created or changed.
    static QString checkTarget(const QString &path);

    // Checks the path as checkTarget() does and creates the temporary file, with the
    // permissions of the file it replaces (or the usual ones for a new file).
    explicit OutputFile(const QString &path, QObject *parent = nullptr);
    ~OutputFile() override;

    QString targetPath() const { return m_target; }
    QString temporaryPath() const { return m_temporary; }

    // Throws OutputFileError; the destination is then as it was and the temporary
    // file is gone. A second call after a successful one does nothing.
    void commit();
    bool isCommitted() const { return m_committed; }

    // For programs: every signal whose default action ends the process (SIGTERM,
    // SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXFSZ, SIGPIPE, the faults,
    // the real-time signals and the rest) first removes the temporary file of every
    // OutputFile not yet committed, then ends the process as it would have. Signals
    // that the process ignores stay ignored, and a fault signal (SIGSEGV, SIGBUS,
    // SIGFPE, SIGILL) that something handles already stays with it. A library leaves
    // the signals to its host and does not call this.
    static void removeTemporariesOnSignals();

    bool isSequential() const override { return true; }
    void close() override; // writes out the buffer; the file stays pending until commit()

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool drain();
    [[noreturn]] void fail(const QString &reason);
    void discard();

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    int m_slot = -1;     // the signal handler's entry for the temporary file, -1 for none
    int m_errno = 0;     // the first failed write's reason; later writes are refused
    bool m_committed = false;
    QByteArray m_buffer;
};

} // namespace outputs
