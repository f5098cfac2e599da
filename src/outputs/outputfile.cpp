#include "outputs/outputfile.h"

#include "outputs/messages.h"
#include "outputs/outputfileerror.h"
#include "outputs/systemio.h"
#include "processsignals/signalsheld.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace outputs {

namespace {

constexpr qsizetype BufferBytes = 64 * 1024;

// The temporary files being written, for the signal handler: a fixed table that the
// handler reads without locks or allocation.
constexpr int SlotCount = 16;
constexpr std::size_t PathBytes = 4096;
enum SlotState : int { Free, Busy, Armed };

struct PendingSlot
{
    std::atomic<int> state{Free};
    char path[PathBytes];
};

PendingSlot pendingSlots[SlotCount];

// The signals whose default action ends the process and that arrive from outside (kill,
// a terminal, a timer, a file size limit, a closed pipe): held back while a temporary
// file is entered in the table (processsignals::SignalsHeld), and handled.
constexpr int AsynchronousSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                                       SIGXFSZ, SIGXCPU, SIGPIPE, SIGPOLL,
#ifdef SIGSTKFLT
                                       SIGSTKFLT,
#endif
#ifdef SIGPWR
                                       SIGPWR,
#endif
                                       SIGSYS, SIGTRAP, SIGABRT};
// The ones a fault raises in the thread that made it: handled too, never held back.
constexpr int FaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

int armSlot(const QByteArray &path)
{
    if (std::size_t(path.size()) >= PathBytes)
        return -1;
    for (int slot = 0; slot < SlotCount; ++slot) {
        int expected = Free;
        if (pendingSlots[slot].state.compare_exchange_strong(expected, Busy)) {
            std::memcpy(pendingSlots[slot].path, path.constData(), std::size_t(path.size()));
            pendingSlots[slot].path[path.size()] = '\0';
            pendingSlots[slot].state.store(Armed);
            return slot;
        }
    }
    return -1; // more files at once than the table holds: no clean-up on a signal for this one
}

void releaseSlot(int &slot)
{
    if (slot >= 0)
        pendingSlots[slot].state.store(Free);
    slot = -1;
}

bool isFault(int signalNumber)
{
    for (int fault : FaultSignals) {
        if (fault == signalNumber)
            return true;
    }
    return false;
}

extern "C" void removePendingOnSignal(int signalNumber)
{
    const int savedErrno = errno;
    // A fault is never held back: the faulting instruction would only run again.
    if (!isFault(signalNumber) && processsignals::SignalsHeld::deferIfHeld(signalNumber)) {
        errno = savedErrno;
        return;
    }
    for (PendingSlot &slot : pendingSlots) {
        if (slot.state.load() == Armed)
            ::unlink(slot.path);
    }
    // The signal's own action now ends the process, as it would have without the
    // handler (tst_outputs signalRemovesTheTemporaryFile).
    struct sigaction defaultAction;
    std::memset(&defaultAction, 0, sizeof defaultAction);
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signalNumber, &defaultAction, nullptr);
    errno = savedErrno;
    ::raise(signalNumber);
}

mode_t permissionsFor(const QByteArray &target)
{
    struct stat existing;
    if (::stat(target.constData(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The absolute path the system reaches for path: its folder as realpath() resolves it
// (a ".." after a symbolic link leads to the link target's parent, as for open()), then
// the name, followed when it is a symbolic link (to its target when it dangles). Empty,
// with errno set, when the folder cannot be resolved.
QString resolvedPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : path.left(slash));
    const QString name = path.mid(slash + 1);
    char *real = ::realpath(QFile::encodeName(folder).constData(), nullptr);
    if (!real)
        return {};
    QString resolved = QFile::decodeName(real);
    std::free(real);
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        // a folder; the caller refuses it
        char *named = ::realpath(QFile::encodeName(resolved + QLatin1Char('/') + name).constData(), nullptr);
        if (!named)
            return {};
        resolved = QFile::decodeName(named);
        std::free(named);
        return resolved;
    }
    resolved = (resolved == QLatin1String("/") ? resolved : resolved + QLatin1Char('/')) + name;
    const QFileInfo info(resolved);
    if (info.isSymLink()) {
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QFileInfo(info.symLinkTarget()).absoluteFilePath() : canonical;
    }
    return resolved;
}

} // namespace

QString OutputFile::checkTarget(const QString &path)
{
    if (path.isEmpty())
        throw OutputFileError(path, Messages::tr("no file name was given"));
    if (path.endsWith(QLatin1Char('/')))
        throw OutputFileError(path, Messages::tr("the name ends in \"/\", so it names a folder, not a file"));
    const QString target = resolvedPath(path);
    if (target.isEmpty()) {
        const int error = errno;
        const QString folder = QFileInfo(path).path();
        if (error == ENOENT)
            throw OutputFileError(path, Messages::tr("the folder %1 does not exist").arg(folder));
        if (error == ENOTDIR)
            throw OutputFileError(path, Messages::tr("%1 is not a folder").arg(folder));
        throw OutputFileError(path, systemErrorText(error));
    }

    struct stat status;
    if (::stat(QFile::encodeName(target).constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            throw OutputFileError(path, Messages::tr("it is a folder, not a file"));
        if (!S_ISREG(status.st_mode))
            throw OutputFileError(path, Messages::tr("it is not a regular file (a FIFO, a device or a socket)"));
        // A file that may not be written keeps what it holds, even where the folder
        // would let it be replaced; the mode bits count for every user, root too.
        if ((status.st_mode & 0222) == 0 || ::access(QFile::encodeName(target).constData(), W_OK) != 0)
            throw OutputFileError(path, systemErrorText(EACCES));
    } else if (errno != ENOENT) {
        throw OutputFileError(path, systemErrorText(errno));
    }

    const QString folder = QFileInfo(target).absolutePath();
    const QByteArray encodedFolder = QFile::encodeName(folder);
    if (::stat(encodedFolder.constData(), &status) != 0) {
        if (errno == ENOENT)
            throw OutputFileError(path, Messages::tr("the folder %1 does not exist").arg(folder));
        throw OutputFileError(path, systemErrorText(errno));
    }
    if (!S_ISDIR(status.st_mode))
        throw OutputFileError(path, Messages::tr("%1 is not a folder").arg(folder));
    if (::access(encodedFolder.constData(), W_OK | X_OK) != 0)
        throw OutputFileError(path, systemErrorText(errno));
    return target;
}

OutputFile::OutputFile(const QString &path, QObject *parent)
    : QIODevice(parent)
    , m_target(checkTarget(path))
{
    const QFileInfo target(m_target);
    // A hidden name beside the destination, short enough for any file system.
    QByteArray name = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName().left(200) + QStringLiteral(".XXXXXX"));
    {
        const processsignals::SignalsHeld held;
        m_fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (m_fd < 0)
            throw OutputFileError(m_target, systemErrorText(errno));
        m_slot = armSlot(name);
    }
    m_temporary = QFile::decodeName(name);
    if (::fchmod(m_fd, permissionsFor(QFile::encodeName(m_target))) != 0)
        fail(systemErrorText(errno));
    QIODevice::open(QIODevice::WriteOnly);
}

OutputFile::~OutputFile()
{
    if (!m_committed)
        discard();
}

qint64 OutputFile::readData(char *, qint64)
{
    return -1;
}

qint64 OutputFile::writeData(const char *data, qint64 size)
{
    if (m_errno != 0 || m_fd < 0)
        return -1;
    m_buffer.append(data, size);
    if (m_buffer.size() >= BufferBytes && !drain())
        return -1;
    return size;
}

bool OutputFile::drain()
{
    const int error = writeAll(m_fd, m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
    if (error != 0) {
        m_errno = error;
        setErrorString(systemErrorText(m_errno));
        return false;
    }
    return true;
}

void OutputFile::close()
{
    if (m_fd >= 0 && m_errno == 0)
        drain();
    QIODevice::close();
}

void OutputFile::commit()
{
    if (m_committed)
        return;
    if (m_fd < 0)
        fail(Messages::tr("the file was already given up"));
    if (m_errno == 0)
        drain();
    if (m_errno != 0)
        fail(systemErrorText(m_errno));
    if (::fsync(m_fd) != 0)
        fail(systemErrorText(errno));
    if (::close(std::exchange(m_fd, -1)) != 0)
        fail(systemErrorText(errno));
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        fail(systemErrorText(errno));
    m_committed = true;
    releaseSlot(m_slot);
    QIODevice::close();
}

void OutputFile::fail(const QString &reason)
{
    discard();
    throw OutputFileError(m_target, reason);
}

void OutputFile::discard()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
    releaseSlot(m_slot);
    m_buffer.clear();
    if (isOpen())
        QIODevice::close();
}

void OutputFile::removeTemporariesOnSignals()
{
    // A signal the process ignores stays ignored. A fault signal that something else
    // handles already (a sanitizer's report) stays with it.
    const auto handle = [](int signalNumber, bool onlyInPlaceOfTheDefault) {
        struct sigaction current;
        if (::sigaction(signalNumber, nullptr, &current) != 0)
            return;
        const bool defaultAction = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
        const bool ignored = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN;
        if (ignored || (onlyInPlaceOfTheDefault && !defaultAction))
            return;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = removePendingOnSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(signalNumber, &action, nullptr);
    };
    for (int signalNumber : AsynchronousSignals)
        handle(signalNumber, false);
    for (int signalNumber : FaultSignals)
        handle(signalNumber, true);
    // The real-time signals end the process by default too.
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber)
        handle(signalNumber, false);
}

} // namespace outputs
