#include "printing/cupsqueue.h"

#include "printing/messages.h"
#include "processsignals/signalsheld.h"

#include <QIODevice>

#include <cups/cups.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace printing {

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

QString serverName()
{
    return QString::fromUtf8(cupsServer());
}

// A queue's name as lp -d takes it: the queue, or "queue/instance", neither part empty.
// CUPS looks an empty name up as the default destination and a name whose queue part is
// empty as nothing at all, then falls back on the default; neither may stand for a queue.
void checkQueueName(const QString &name)
{
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    if (name.isEmpty() || slash == 0 || slash == name.size() - 1)
        throw std::runtime_error(Messages::tr("\"%1\" is not the name of a printer (QUEUE or QUEUE/INSTANCE, as lpstat -p lists them)").arg(name).toStdString());
}

} // namespace

// The connection to the print server, with the time-out that bounds each wait on it.
struct CupsQueue::Connection
{
    http_t *http = nullptr;
    int timeoutSeconds = DefaultTimeoutSeconds;

    ~Connection()
    {
        if (http)
            httpClose(http);
    }

    bool timedOut() const { return httpError(http) == ETIMEDOUT; }

    [[noreturn]] void throwTimedOut() const
    {
        throw std::runtime_error(Messages::tr("the print server \"%1\" did not answer within %2 seconds (--timeout)")
                                     .arg(serverName())
                                     .arg(timeoutSeconds)
                                     .toStdString());
    }

    // A step of a job's submission failed: a signal came, the server stopped answering,
    // or it refused the document.
    [[noreturn]] void throwSendFailed(const QString &queue) const
    {
        if (processsignals::SignalsHeld::anyDeferred())
            throw std::runtime_error(Messages::tr("the print job was interrupted").toStdString());
        if (timedOut())
            throwTimedOut();
        throw std::runtime_error(Messages::tr("printer \"%1\" refused the job: %2").arg(queue, lastCupsError()).toStdString());
    }

    // Cancels and purges a job on a connection of its own: the submission's may be
    // in the middle of a request. Bounded by the same time-out; a failure leaves
    // nothing more to do.
    void cancel(const QByteArray &queue, int job) const
    {
        http_t *fresh = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutSeconds * 1000, nullptr);
        if (!fresh)
            return;
        httpSetTimeout(fresh, timeoutSeconds, nullptr, nullptr);
        cupsCancelJob2(fresh, queue.constData(), job, 1);
        httpClose(fresh);
    }

    // While it lives, every wait on the server looks a few times a second for a held
    // signal and gives up when one came; a wait that sees nothing from the server for
    // the whole time-out still fails with ETIMEDOUT.
    class WatchForSignals
    {
    public:
        explicit WatchForSignals(const Connection &connection)
            : m_connection(connection)
        {
            httpSetTimeout(m_connection.http, LookSeconds, &WatchForSignals::goOn, const_cast<Connection *>(&m_connection));
        }
        ~WatchForSignals() { httpSetTimeout(m_connection.http, m_connection.timeoutSeconds, nullptr, nullptr); }
        WatchForSignals(const WatchForSignals &) = delete;
        WatchForSignals &operator=(const WatchForSignals &) = delete;

    private:
        static constexpr double LookSeconds = 0.25;

        static int goOn(http_t *http, void *data)
        {
            const auto *connection = static_cast<const Connection *>(data);
            if (processsignals::SignalsHeld::anyDeferred())
                return 0;
            return std::time(nullptr) - httpGetActivity(http) < connection->timeoutSeconds ? 1 : 0;
        }

        const Connection &m_connection;
    };
};

CupsQueue::CupsQueue() = default;
CupsQueue::CupsQueue(CupsQueue &&) noexcept = default;
CupsQueue::~CupsQueue() = default;

CupsQueue CupsQueue::find(const std::optional<QString> &name, int timeoutSeconds)
{
    if (name)
        checkQueueName(*name);
    CupsQueue found;
    found.m_connection = std::make_unique<Connection>();
    Connection &connection = *found.m_connection;
    connection.timeoutSeconds = timeoutSeconds;
    connection.http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutSeconds * 1000, nullptr);
    if (!connection.http)
        throw std::runtime_error(Messages::tr("cannot reach the print server \"%1\"").arg(serverName()).toStdString());
    // No callback: a wait that sees nothing from the server for the whole time-out fails
    // with ETIMEDOUT instead of starting again (tst_print serverThatNeverAnswers).
    httpSetTimeout(connection.http, timeoutSeconds, nullptr, nullptr);

    const QByteArray wanted = name.value_or(QString()).toUtf8();
    const qsizetype slash = wanted.indexOf('/');
    const QByteArray queue = slash < 0 ? wanted : wanted.left(slash);
    const QByteArray instance = slash < 0 ? QByteArray() : wanted.mid(slash + 1);
    const Destination destination(cupsGetNamedDest(connection.http, queue.isEmpty() ? nullptr : queue.constData(),
                                                   instance.isEmpty() ? nullptr : instance.constData()));
    if (!destination) {
        if (connection.timedOut())
            connection.throwTimedOut();
        if (!name)
            throw std::runtime_error(Messages::tr("no default printer is set (name one with --printer)").toStdString());
        throw std::runtime_error(Messages::tr("printer \"%1\" does not exist").arg(*name).toStdString());
    }
    found.m_name = QString::fromUtf8(destination->name);
    for (int i = 0; i < destination->num_options; ++i)
        found.m_options.append({QByteArray(destination->options[i].name), QByteArray(destination->options[i].value)});
    return found;
}

QList<QPair<QByteArray, QByteArray>> CupsQueue::jobOptions(int copies) const
{
    QList<QPair<QByteArray, QByteArray>> options = m_options;
    // The report's pages are A4 landscape: the PDF's pages are landscape already, so the
    // paper is all that is asked for (orientation-requested as well would turn them a
    // second time); a queue whose paper is Letter would otherwise shrink them to fit.
    using Option = QPair<QByteArray, QByteArray>;
    options.append(Option("media", "iso_a4_210x297mm"));
    options.append(Option("copies", QByteArray::number(copies)));
    // Whole copies one after the other (1..n, 1..n), for a PPD's filters and for IPP.
    options.append(Option("collate", "true"));
    options.append(Option("multiple-document-handling", "separate-documents-collated-copies"));
    return options;
}

QString CupsQueue::submit(QIODevice &pdf, const QString &title, int copies) const
{
    const QByteArray queue = m_name.toUtf8();
    cups_option_t *options = nullptr;
    int count = 0;
    for (const auto &[name, value] : jobOptions(copies))
        count = cupsAddOption(name.constData(), value.constData(), count, &options); // a later value replaces an earlier one
    const std::unique_ptr<cups_option_t, OptionsRelease> ownedOptions(options, OptionsRelease{count});

    // From the job's creation until its document is whole, a signal that would end the
    // program waits: the job is cancelled first, so no empty or cut job stays on the
    // queue (tst_print signalDuringSubmissionLeavesNoJob). A wait on the server gives up
    // at once then.
    const processsignals::SignalsHeld held;
    const Connection::WatchForSignals watching(*m_connection);
    const int job = cupsCreateJob(m_connection->http, queue.constData(), title.toUtf8().constData(), count, options);
    if (job <= 0) {
        if (processsignals::SignalsHeld::anyDeferred())
            throw std::runtime_error(Messages::tr("the print job was interrupted").toStdString());
        if (m_connection->timedOut())
            m_connection->throwTimedOut();
        throw std::runtime_error(Messages::tr("printer \"%1\" refused the job: %2").arg(m_name, lastCupsError()).toStdString());
    }
    try {
        if (cupsStartDocument(m_connection->http, queue.constData(), job, title.toUtf8().constData(), CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
            m_connection->throwSendFailed(m_name);
        QByteArray chunk(64 * 1024, Qt::Uninitialized);
        for (;;) {
            const qint64 read = pdf.read(chunk.data(), chunk.size());
            if (read < 0)
                throw std::runtime_error(Messages::tr("cannot read the print job's file: %1").arg(pdf.errorString()).toStdString());
            if (read == 0)
                break;
            if (cupsWriteRequestData(m_connection->http, chunk.constData(), size_t(read)) != HTTP_STATUS_CONTINUE)
                m_connection->throwSendFailed(m_name);
        }
        // A wait given up leaves the status of the request before it (the job's
        // creation, a success): the connection's own error tells.
        if (cupsFinishDocument(m_connection->http, queue.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE || httpError(m_connection->http) != 0
            || processsignals::SignalsHeld::anyDeferred())
            m_connection->throwSendFailed(m_name);
    } catch (...) {
        m_connection->cancel(queue, job);
        throw;
    }
    return QStringLiteral("%1-%2").arg(m_name).arg(job);
}

} // namespace printing
