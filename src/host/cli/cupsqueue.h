#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace cli {

// A print queue of the CUPS server this workstation prints to (the server that
// CUPS_SERVER or the user's and the system's client settings name).
class CupsQueue
{
public:
    // The queue of that name, or the default destination when name is empty. Throws
    // std::runtime_error, in one line, when there is no such queue, no default one, or
    // no server to ask.
    static CupsQueue find(const QString &name);

    const QString &name() const { return m_name; }

    // Hands a PDF file to the queue as one job of that many copies, titled as given;
    // returns the job's identifier as lp shows it ("queue-42"). Throws
    // std::runtime_error with the server's reason when the queue refuses the job.
    QString submit(const QString &pdfPath, const QString &title, int copies) const;

private:
    CupsQueue() = default;

    QString m_name;
    QList<QPair<QByteArray, QByteArray>> m_options; // the destination's own (an instance's duplex, media...)
};

} // namespace cli
