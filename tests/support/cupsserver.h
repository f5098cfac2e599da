#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A CUPS server of the test's own: cupsd started from a temporary folder that holds its
// settings, spool and logs, listening on a Unix socket there and nowhere else, so that
// nothing of the machine's own printing is seen or touched. Its queues are raw queues,
// or queues with a printer description (PPD) whose filters turn the job into what
// that printer takes, and their device writes every job to a file: queue Q's job N
// arrives whole as jobFile(Q, N), with the copies and the options beside it. Stopped
// when destroyed.
class CupsServer
{
public:
    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer &) = delete;
    CupsServer &operator=(const CupsServer &) = delete;

    // Starts cupsd and waits until it answers; false with the reason in errorText().
    bool start();
    const QString &errorText() const { return m_error; }

    // Adds an enabled, accepting queue that prints to files; isDefault makes it the
    // server's default destination. ppd: the printer description, whose defaults
    // (paper...) and filters the queue takes; none: a raw queue, jobs printed as sent.
    bool addFileQueue(const QString &name, bool isDefault = false, const QString &ppd = QString());
    // Makes a queue refuse new jobs, with that reason.
    bool rejectJobs(const QString &name, const QString &reason);
    // Pauses a queue: it takes jobs and keeps them, printing none.
    bool pause(const QString &name);
    // The jobs of a queue not yet printed, one line each as lpstat -o gives them; with
    // errorText() set when lpstat fails.
    QStringList waitingJobs(const QString &queue);

    // What a client program needs to print to this server and to nothing else: the
    // server's socket, and client settings (default destination, options) of its own.
    QProcessEnvironment clientEnvironment(QProcessEnvironment environment) const;

    // The file that job N of queue Q becomes once printed, and the copies it asked for.
    QString jobFile(const QString &queue, int job) const;
    QString copiesFile(const QString &queue, int job) const;
    QString optionsFile(const QString &queue, int job) const;
    // Every file the queues have printed so far.
    QStringList printedFiles() const;

private:
    bool runTool(const QString &tool, const QStringList &args, QByteArray *output = nullptr);
    bool writeSettings();

    QTemporaryDir m_folder;
    std::unique_ptr<QProcess> m_cupsd;
    QString m_error;
};

} // namespace testsupport
