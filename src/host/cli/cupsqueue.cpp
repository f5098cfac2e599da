#include "host/cli/cupsqueue.h"

#include <cups/cups.h>

#include <memory>
#include <stdexcept>

namespace cli {

namespace {

struct DestinationRelease
{
    void operator()(cups_dest_t *destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationRelease>;

struct OptionsRelease
{
    int count = 0;
    void operator()(cups_option_t *options) const { cupsFreeOptions(count, options); }
};

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// True when the print server cannot be reached at all: libcups then says that the
// queue does not exist, as it says when the server answers so.
bool serverUnreachable()
{
    constexpr int WaitMs = 30000;
    http_t *connection = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, WaitMs, nullptr);
    if (!connection)
        return true;
    httpClose(connection);
    return false;
}

} // namespace

CupsQueue::CupsQueue(QString name, QString instance)
    : m_name(std::move(name))
    , m_instance(std::move(instance))
{
}

CupsQueue CupsQueue::find(const QString &name)
{
    const QByteArray wanted = name.toUtf8();
    // "queue/instance" names an instance of a queue, as lp -d takes it.
    const QByteArray queue = wanted.contains('/') ? wanted.left(wanted.indexOf('/')) : wanted;
    const QByteArray instance = wanted.contains('/') ? wanted.mid(wanted.indexOf('/') + 1) : QByteArray();
    const Destination destination(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.isEmpty() ? nullptr : queue.constData(),
                                                   instance.isEmpty() ? nullptr : instance.constData()));
    if (!destination) {
        if (serverUnreachable())
            throw std::runtime_error(QStringLiteral("cannot reach the print server \"%1\"").arg(QString::fromUtf8(cupsServer())).toStdString());
        if (name.isEmpty())
            throw std::runtime_error("no default printer is set (name one with --printer)");
        throw std::runtime_error(QStringLiteral("printer \"%1\" does not exist").arg(name).toStdString());
    }
    return CupsQueue(QString::fromUtf8(destination->name),
                     destination->instance ? QString::fromUtf8(destination->instance) : QString());
}

QString CupsQueue::submit(const QString &pdfPath, const QString &title, int copies) const
{
    const QByteArray queue = m_name.toUtf8();
    const QByteArray instance = m_instance.toUtf8();
    // The instance's own options (duplex, media...) first, then the copies asked for.
    const Destination destination(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (!destination)
        throw std::runtime_error(QStringLiteral("printer \"%1\" is gone: %2").arg(m_name, lastCupsError()).toStdString());
    cups_option_t *options = nullptr;
    int count = 0;
    for (int i = 0; i < destination->num_options; ++i)
        count = cupsAddOption(destination->options[i].name, destination->options[i].value, count, &options);
    count = cupsAddOption("copies", QByteArray::number(copies).constData(), count, &options);
    const std::unique_ptr<cups_option_t, OptionsRelease> ownedOptions(options, OptionsRelease{count});
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), pdfPath.toLocal8Bit().constData(), title.toUtf8().constData(),
                                   count, options);
    if (job <= 0)
        throw std::runtime_error(QStringLiteral("printer \"%1\" refused the job: %2").arg(m_name, lastCupsError()).toStdString());
    return QStringLiteral("%1-%2").arg(m_name).arg(job);
}

} // namespace cli
