/*
 * Sends text written through a QTextStream to descriptor 1 via an unbuffered device that remembers
 * the first failed write. finish then reports that failure. holdClosedStandardStreams stands apart
 * and is meant to run first in main.
 */
#include "host/cli/standardoutput.h"

#include "host/cli/messages.h"

#include "outputs/systemio.h"

#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace cli {

StandardOutput::StandardOutput()
{
    m_device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    m_stream.setDevice(&m_device);
}

StandardOutput::~StandardOutput()
{
    m_stream.flush();
}

qint64 StandardOutput::Device::writeData(const char *data, qint64 size)
{
    // After one failure every later write fails too, so the first reason is the one kept.
    if (m_errno != 0)
        return -1;
    m_errno = outputs::writeAll(STDOUT_FILENO, data, size);
    return m_errno == 0 ? size : -1;
}

void StandardOutput::finish()
{
    m_stream.flush();
    // The device's error comes first because it carries the system's reason. The stream status
    // catches failures that have none.
    if (m_device.error() != 0)
        throw std::runtime_error(Messages::tr("cannot write to standard output: %1").arg(outputs::systemErrorText(m_device.error())).toStdString());
    if (m_stream.status() != QTextStream::Ok)
        throw std::runtime_error(Messages::tr("cannot write to standard output").toStdString());
}

void StandardOutput::holdClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // Only descriptors that report EBADF are held; open ones and other errors are skipped.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is fd itself: the ones below it are open by now.
        const int held = ::open("/dev/null", O_RDONLY);
        // A different number means fd was not free after all, so the extra descriptor is closed.
        if (held >= 0 && held != fd)
            ::close(held);
    }
}

} // namespace cli
