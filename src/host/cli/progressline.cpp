#include "host/cli/progressline.h"

#include "host/cli/messages.h"

#include "outputs/systemio.h"

#include <unistd.h>

namespace cli {

namespace {

constexpr qint64 DefaultQuietMs = 1000; // runs shorter than this show nothing
constexpr qint64 IntervalMs = 100;      // the line is rewritten at most this often

// The quiet time: R01_PROGRESS_AFTER_MS when it holds a whole number of milliseconds
// (0 shows progress from the start), else a second.
qint64 quietMs()
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable("R01_PROGRESS_AFTER_MS").toLongLong(&ok);
    return ok && value >= 0 ? value : DefaultQuietMs;
}

} // namespace

ProgressLine::ProgressLine(int fd)
    : m_fd(fd)
    , m_terminal(::isatty(fd) == 1)
    , m_quietMs(quietMs())
{
    m_clock.start();
}

ProgressLine::~ProgressLine()
{
    if (m_shown) {
        // Progress is a courtesy: a terminal that refuses it does not fail the command.
        const int ignored = outputs::writeAll(m_fd, "\n", 1);
        Q_UNUSED(ignored);
    }
}

void ProgressLine::composed(int pages)
{
    show(Messages::tr("r01: pages composed: %1").arg(pages), false);
}

void ProgressLine::written(int pages, int total)
{
    show(Messages::tr("r01: pages written: %1 of %2").arg(pages).arg(total), pages == total);
}

void ProgressLine::show(const QString &text, bool last)
{
    if (!m_terminal)
        return;
    const qint64 now = m_clock.elapsed();
    if (now < m_quietMs)
        return;
    if (!last && m_lastShownMs >= 0 && now - m_lastShownMs < IntervalMs)
        return;
    m_lastShownMs = now;
    m_shown = true;
    // Back to the start of the line, the text, and the rest of the old line cleared.
    const QByteArray line = "\r" + text.toLocal8Bit() + "\033[K";
    const int ignored = outputs::writeAll(m_fd, line.constData(), line.size());
    Q_UNUSED(ignored);
}

} // namespace cli
