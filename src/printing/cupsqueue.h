#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

class QIODevice;
typedef struct _http_s http_t;

namespace printing {

// A print queue of the CUPS server this workstation prints to (the server that
// CUPS_SERVER or the user's and the system's client settings name), reached on a
// connection of its own whose every wait for the server is bounded: a server that
// stops answering is given up after the time-out, never waited on for ever.
class CupsQueue
{
public:
    static constexpr int DefaultTimeoutSeconds = 120;

    // The queue of that name ("queue" or "queue/instance", as lp -d takes it), or the
    // default destination when no name is given. Throws std::runtime_error, in one line,
    // when the name is not a queue's (empty, a slash first or last), there is no such
    // queue, no default one, no server to ask, or the server does not answer within
    // timeoutSeconds.
    static CupsQueue find(const std::optional<QString> &name, int timeoutSeconds);

    CupsQueue(CupsQueue &&) noexcept;
    ~CupsQueue();

    const QString &name() const { return m_name; }

    // Hands a PDF document, read from pdf to its end, to the queue as one job of that
    // many copies, titled as given, on A4 paper and with the copies collated, the
    // queue's other defaults kept; returns
    // the job's identifier as lp shows it ("queue-42"). Throws std::runtime_error with
    // the server's reason when the queue refuses the job or the server stops answering.
    // A job cut short (a failure, or a signal that ends the program, which waits for it)
    // is cancelled: nothing of it stays on the queue.
    QString submit(QIODevice &pdf, const QString &title, int copies) const;

    // The options a job of that many copies asks for: the queue's (an instance's duplex,
    // media...), then the report's paper and collated copies.
    QList<QPair<QByteArray, QByteArray>> jobOptions(int copies) const;

private:
    struct Connection;

    CupsQueue();

    QString m_name;
    QList<QPair<QByteArray, QByteArray>> m_options; // the destination's own (an instance's duplex, media...)
    std::unique_ptr<Connection> m_connection;
};

} // namespace printing
