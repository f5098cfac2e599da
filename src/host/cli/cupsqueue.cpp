/*
 * Looks up a CUPS destination and submits PDF files to it through libcups. find resolves a name,
 * splitting it into queue and instance, copies the destination's name and options into a
 * CupsQueue, and frees the libcups record. submit rebuilds an option array from those options plus
 * the copies, prints the file as one job and frees the array. When the lookup fails, a direct
 * connection attempt tells an unreachable server apart from a missing queue.
 */
#include "host/cli/cupsqueue.h"

#include "host/cli/messages.h"

#include <cups/cups.h>

#include <memory>
#include <stdexcept>

namespace cli {

namespace {

// Frees the single destination that cupsGetNamedDest returns, so the record is released on every
// path out of find.
struct DestinationRelease
{
    void operator()(cups_dest_t *destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationRelease>;

// The deleter sees only the pointer, so count carries the array's length that cupsFreeOptions
// needs.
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
    // Only whether the connection opens matters; it is closed at once. The wait is up to 30
    // seconds.
    http_t *connection = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, WaitMs, nullptr);
    if (!connection)
        return true;
    httpClose(connection);
    return false;
}

} // namespace

CupsQueue CupsQueue::find(const QString &name)
{
    const QByteArray wanted = name.toUtf8();
    // "queue/instance" names an instance of a queue, as lp -d takes it.
    const QByteArray queue = wanted.contains('/') ? wanted.left(wanted.indexOf('/')) : wanted;
    // "office/duplex" gives queue "office" and instance "duplex", while "office" gives no
    // instance. Empty parts are passed as null, so an empty name asks for the default destination.
    const QByteArray instance = wanted.contains('/') ? wanted.mid(wanted.indexOf('/') + 1) : QByteArray();
    const Destination destination(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.isEmpty() ? nullptr : queue.constData(),
                                                   instance.isEmpty() ? nullptr : instance.constData()));
    if (!destination) {
        if (serverUnreachable())
            throw std::runtime_error(Messages::tr("cannot reach the print server \"%1\"").arg(QString::fromUtf8(cupsServer())).toStdString());
        if (name.isEmpty())
            throw std::runtime_error(Messages::tr("no default printer is set (name one with --printer)").toStdString());
        throw std::runtime_error(Messages::tr("printer \"%1\" does not exist").arg(name).toStdString());
    }
    CupsQueue found;
    // The destination's own name is kept, so a lookup of the default records which queue was
    // chosen.
    found.m_name = QString::fromUtf8(destination->name);
    for (int i = 0; i < destination->num_options; ++i)
        found.m_options.append({QByteArray(destination->options[i].name), QByteArray(destination->options[i].value)});
    return found;
}

QString CupsQueue::submit(const QString &pdfPath, const QString &title, int copies) const
{
    const QByteArray queue = m_name.toUtf8();
    // The destination's own options (an instance's duplex, media...) first, then the copies.
    cups_option_t *options = nullptr;
    int count = 0;
    for (const auto &[name, value] : m_options)
        count = cupsAddOption(name.constData(), value.constData(), count, &options);
    // cupsAddOption replaces an option of the same name, so this count wins over a copies value
    // the instance set.
    count = cupsAddOption("copies", QByteArray::number(copies).constData(), count, &options);
    // The array is freed whether cupsPrintFile2 returns or the error below is thrown.
    const std::unique_ptr<cups_option_t, OptionsRelease> ownedOptions(options, OptionsRelease{count});
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), pdfPath.toLocal8Bit().constData(), title.toUtf8().constData(),
                                   count, options);
    if (job <= 0)
        throw std::runtime_error(Messages::tr("printer \"%1\" refused the job: %2").arg(m_name, lastCupsError()).toStdString());
    // Queue "office" with job 42 gives "office-42".
    return QStringLiteral("%1-%2").arg(m_name).arg(job);
}

} // namespace cli
