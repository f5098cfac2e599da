/*
 * Runs a private CUPS scheduler in the test's temporary folder so that printing tests never touch
 * the machine's printers. start() writes the scheduler's and client's settings, launches cupsd in
 * the foreground and waits until its Unix socket accepts connections, so it must come before any
 * other call. runTool() runs the CUPS command-line tools with clientEnvironment(), which sends
 * them to this scheduler alone. addFileQueue() makes queues whose device is the tofile backend, so
 * each job lands under printed/, where jobFile(), copiesFile(), optionsFile() and printedFiles()
 * find it. The destructor stops the scheduler.
 */
#include "support/cupsserver.h"
#include "support/patience.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The device of the test's queues: "tofile:FOLDER/QUEUE" writes job N's data to
// FOLDER/QUEUE.N (through a temporary name, so the file appears whole), its copies to
// FOLDER/QUEUE.N.copies and its options to FOLDER/QUEUE.N.options first. Run with no argument, it lists itself, as a backend must.
const char *const FileBackend = R"SH(#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'direct tofile "Unknown" "Writes each job to a file"'
    exit 0
fi
umask 022
target="${DEVICE_URI#tofile:}.$1"
printf '%s\n' "$4" > "$target.copies" || exit 1
printf '%s\n' "$5" > "$target.options" || exit 1
if [ -n "$6" ]; then cat "$6"; else cat; fi > "$target.part" || exit 1
mv "$target.part" "$target"
)SH";

// True when something listens on the Unix socket at path.
bool listening(const QString &path)
{
    // Zero-initialised, so sun_path stays NUL-terminated after the name is copied in.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The name plus its terminating NUL must fit in sun_path; a path too long counts as "not
    // listening".
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::copy(name.cbegin(), name.cend(), address.sun_path);
    const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (probe < 0)
        return false;
    // connect succeeds only while a process accepts on the socket, so a socket file left by a dead
    // scheduler reads as not listening.
    const bool answered = ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(probe);
    return answered;
}

// Fails on a short write, a failed flush or failed permissions, so a half-written settings file is
// never reported as written.
bool writeFile(const QString &path, const QByteArray &contents, QFileDevice::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size() && file.flush()
        && file.setPermissions(permissions);
}

} // namespace

CupsServer::CupsServer() = default;

CupsServer::~CupsServer()
{
    // m_cupsd is null when start() stopped before launching. A polite terminate comes first, then
    // a kill after EventWaitMs; the last wait reaps the ended process.
    if (m_cupsd && m_cupsd->state() != QProcess::NotRunning) {
        m_cupsd->terminate();
        if (!m_cupsd->waitForFinished(EventWaitMs))
            m_cupsd->kill();
        m_cupsd->waitForFinished(EventWaitMs);
    }
}

bool CupsServer::writeSettings()
{
    const QDir root(m_folder.path());
    // "printed" receives the jobs, "bin/backend" holds the tofile script and "client" holds
    // client.conf.
    for (const char *folder : {"spool", "cache", "state", "log", "printed", "bin", "bin/backend", "client"})
        if (!root.mkpath(QLatin1String(folder)))
            return false;
    // The scheduler's helpers and filters are the system's; the backends are the test's.
    for (const char *part : {"filter", "daemon", "notifier", "cgi-bin", "monitor", "driver"}) {
        const QString system = QStringLiteral("/usr/lib/cups/%1").arg(QLatin1String(part));
        // System parts that are not installed are skipped. QFile::link fails if the link already
        // exists, so a second call on the same folder returns false.
        if (QFileInfo::exists(system) && !QFile::link(system, root.filePath(QStringLiteral("bin/%1").arg(QLatin1String(part)))))
            return false;
    }
    // Owner-only, so the scheduler runs it with its own rights, whoever that is.
    if (!writeFile(root.filePath(QStringLiteral("bin/backend/tofile")), FileBackend,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return false;

    const QString path = m_folder.path();
    QByteArray files = QStringLiteral("FileDevice No\nServerRoot %1\nServerBin %1/bin\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                      "StateDir %1/state\nTempDir %1/spool\nDataDir /usr/share/cups\nPrintcap %1/printcap\n"
                                      "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
                           .arg(path).toUtf8();
    // As root, no User line is written and the scheduler keeps its own default user.
    if (::geteuid() != 0) {
        // Not root: the scheduler cannot change users, so it runs everything as this one.
        const QByteArray user = qgetenv("USER").isEmpty() ? QByteArray::number(::geteuid()) : qgetenv("USER");
        files += "User " + user + "\n";
    }
    // The scheduler listens only on the folder's socket, asks for no authentication and allows
    // every operation, so lpadmin works without root.
    const QByteArray scheduler = QStringLiteral("Listen %1/cups.sock\nLogLevel info\nBrowsing Off\nWebInterface No\n"
                                                "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                                     .arg(path).toUtf8();
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The scheduler's two files are readable by all; the client's file is kept to the owner.
    return writeFile(root.filePath(QStringLiteral("cups-files.conf")), files, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther)
        && writeFile(root.filePath(QStringLiteral("cupsd.conf")), scheduler, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther)
        && writeFile(root.filePath(QStringLiteral("client/client.conf")), QStringLiteral("ServerName %1/cups.sock\n").arg(path).toUtf8(), ownerOnly);
}

bool CupsServer::start()
{
    if (!m_folder.isValid() || !writeSettings()) {
        m_error = QStringLiteral("cannot set up the print server's folder %1").arg(m_folder.path());
        return false;
    }
    m_cupsd = std::make_unique<QProcess>();
    m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as this QProcess's own child, so the destructor can stop
    // it. -c and -s point it at the folder's two settings files.
    m_cupsd->start(QStringLiteral("/usr/sbin/cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), m_folder.filePath(QStringLiteral("cupsd.conf")),
                                                        QStringLiteral("-s"), m_folder.filePath(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd->waitForStarted(EventWaitMs)) {
        m_error = QStringLiteral("cupsd does not start (package cups-daemon): %1").arg(m_cupsd->errorString());
        return false;
    }
    const QString socket = m_folder.filePath(QStringLiteral("cups.sock"));
    // Returns true as soon as cupsd ends as well, so qWaitFor stops early instead of waiting out
    // EventWaitMs. The state check below then turns that into a failure that carries cupsd's
    // output.
    const auto answers = [&] {
        if (m_cupsd->state() == QProcess::NotRunning)
            return true; // ended: said below
        return listening(socket);
    };
    if (!QTest::qWaitFor(answers, EventWaitMs) || m_cupsd->state() == QProcess::NotRunning) {
        m_error = QStringLiteral("cupsd ended or never answered: %1").arg(QString::fromUtf8(m_cupsd->readAll()));
        return false;
    }
    return true;
}

// Works on the copy it is given and returns it, so the caller's environment is left unchanged.
QProcessEnvironment CupsServer::clientEnvironment(QProcessEnvironment environment) const
{
    environment.insert(QStringLiteral("CUPS_SERVER"), m_folder.filePath(QStringLiteral("cups.sock")));
    // The client's settings (client.conf, lpoptions) from the test's folder, not the
    // machine's or the user's: no default destination comes from elsewhere.
    environment.insert(QStringLiteral("CUPS_SERVERROOT"), m_folder.filePath(QStringLiteral("client")));
    // PRINTER and LPDEST would otherwise choose a default destination that the test did not set.
    environment.remove(QStringLiteral("PRINTER"));
    environment.remove(QStringLiteral("LPDEST"));
    return environment;
}

bool CupsServer::runTool(const QString &tool, const QStringList &args, QByteArray *output)
{
    QProcess process;
    process.setProcessEnvironment(clientEnvironment(QProcessEnvironment::systemEnvironment()));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, args);
    // waitForFinished is also false when the tool never started; errorString then explains why,
    // followed by the tool's merged output.
    if (!process.waitForFinished(ProcessWaitMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QStringLiteral("%1 %2 failed: %3%4").arg(tool, args.join(QLatin1Char(' ')), process.errorString(), QString::fromUtf8(process.readAll()));
        return false;
    }
    // Output is filled only on success; on failure the reason is in m_error instead.
    if (output)
        *output = process.readAll();
    return true;
}

bool CupsServer::addFileQueue(const QString &name, bool isDefault, const QString &ppd)
{
    // "-m raw" is deprecated in CUPS but still the plain way to hand a device the job as sent.
    const QStringList driver = ppd.isEmpty() ? QStringList{QStringLiteral("-m"), QStringLiteral("raw")} : QStringList{QStringLiteral("-P"), ppd};
    // Checked before lpadmin runs, so the error names the missing package instead of giving
    // lpadmin's message.
    if (!ppd.isEmpty() && !QFileInfo::exists(ppd)) {
        m_error = QStringLiteral("no PPD %1 (package cups-filters)").arg(ppd);
        return false;
    }
    // -E enables the queue and makes it accept jobs. The device is FOLDER/printed/NAME, so job N
    // of queue NAME is written to printed/NAME.N.
    if (!runTool(QStringLiteral("lpadmin"), QStringList{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                                        QStringLiteral("tofile:%1").arg(m_folder.filePath(QStringLiteral("printed/") + name))}
                                                + driver))
        return false;
    // Sets the queue as the default only when asked; otherwise this returns true once the queue
    // exists.
    return !isDefault || runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

bool CupsServer::rejectJobs(const QString &name, const QString &reason)
{
    // The queue refuses new jobs with the given reason and keeps its existing ones.
    return runTool(QStringLiteral("cupsreject"), {QStringLiteral("-r"), reason, name});
}

bool CupsServer::pause(const QString &name)
{
    // Stops the queue from printing, so new jobs stay waiting and waitingJobs() can list them.
    return runTool(QStringLiteral("cupsdisable"), {name});
}

QStringList CupsServer::waitingJobs(const QString &queue)
{
    QByteArray output;
    // On failure this returns a one-element list holding the error, so a caller expecting no jobs
    // sees the error instead of an empty list.
    if (!runTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}, &output))
        return {m_error};
    return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString CupsServer::jobFile(const QString &queue, int job) const
{
    // For example, queue "a" and job 3 give printed/a.3, matching the backend's target of the
    // device path plus "." and the job number.
    return m_folder.filePath(QStringLiteral("printed/%1.%2").arg(queue).arg(job));
}

QString CupsServer::copiesFile(const QString &queue, int job) const
{
    return jobFile(queue, job) + QStringLiteral(".copies");
}

QString CupsServer::optionsFile(const QString &queue, int job) const
{
    return jobFile(queue, job) + QStringLiteral(".options");
}

QStringList CupsServer::printedFiles() const
{
    // Bare names in name order, including the .copies and .options files and any .part file still
    // being written.
    return QDir(m_folder.filePath(QStringLiteral("printed"))).entryList(QDir::Files, QDir::Name);
}

} // namespace testsupport
