// r01 print against a CUPS server of the test's own, whose queues print to files: the
// job a queue receives is the report that r01 pdf writes, page for page and word for
// word, on A4 paper with its copies collated even where the queue's paper is Letter;
// every refusal (a server that never answers included) is one line and a failing exit,
// and prints nothing. A day without rows is a page with the header and a notice, which
// print leaves unprinted unless asked.
#include "support/cupsserver.h"
#include "support/patience.h"
#include "support/programrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString RolePassword = QStringLiteral("PRINT0ROLE0PASSWORD0123456789");

// The text of every page of a PDF file, as poppler reads it, with the emission time of
// the page footers left out: two runs a minute apart print the same report.
QStringList pagesOf(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(testsupport::ProcessWaitMs) || pdftotext.exitCode() != 0)
        return {QStringLiteral("pdftotext failed on %1").arg(pdf)};
    QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression emission(QStringLiteral("Emissão: [0-9/]+ [0-9:]+"));
    text.replace(emission, QStringLiteral("Emissão: -"));
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString toolOutput(const QString &tool, const QStringList &args)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(testsupport::ProcessWaitMs) || process.exitCode() != 0)
        return QStringLiteral("%1 failed on %2").arg(tool, args.join(QLatin1Char(' ')));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of each page, sorted, without times and dates (the emission time differs
// between runs): the same on a page printed turned on other paper as on the original.
QList<QStringList> wordsOfPages(const QString &pdf)
{
    static const QRegularExpression timeOrDate(QStringLiteral("^[0-9]{2}[:/][0-9]{2}([:/][0-9]{2,4})?$"));
    QList<QStringList> pages;
    for (const QString &page : toolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'))) {
        QStringList words = page.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        words.removeIf([](const QString &word) { return timeOrDate.match(word).hasMatch(); });
        words.sort();
        pages << words;
    }
    if (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

// The paper of every page as pdfinfo says it ("595 x 842 pts (A4)").
QStringList paperOfPages(const QString &pdf)
{
    static const QRegularExpression size(QStringLiteral("^Page +[0-9]+ size: +(.*)$"), QRegularExpression::MultilineOption);
    QStringList papers;
    for (const QRegularExpressionMatch &match : size.globalMatch(toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                                                            QStringLiteral("-l"), QStringLiteral("9999"), pdf})))
        papers << match.captured(1).trimmed();
    return papers;
}

// The long and the short side (pt) of a word's box on the first page: the same on paper
// as in the file when the page is printed at 100 %, turned or not.
QSizeF wordSize(const QString &pdf, const QString &text)
{
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">%1</word>")
                                      .arg(QRegularExpression::escape(text)));
    const QRegularExpressionMatch box =
        word.match(toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                             QStringLiteral("1"), pdf, QStringLiteral("-")}));
    if (!box.hasMatch())
        return {};
    const double width = box.captured(3).toDouble() - box.captured(1).toDouble();
    const double height = box.captured(4).toDouble() - box.captured(2).toDouble();
    return QSizeF(qMax(width, height), qMin(width, height));
}

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A print server that takes connections and never says a word: a Unix socket that
// listens, from which nothing is ever read.
class SilentServer
{
public:
    explicit SilentServer(const QString &path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (m_fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::copy(name.cbegin(), name.cend(), address.sun_path);
        m_listening = ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 && ::listen(m_fd, 16) == 0;
    }
    ~SilentServer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    bool isListening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};

// A go-between on a Unix socket in front of the print server: every connection is
// passed through both ways, but of what a client sends on one connection only the first
// passBytes reach the server; the rest is read and dropped. A job's document is far
// longer than the requests before it, so a program that prints through it has its job
// made and then waits, its document cut short, for an answer that never comes.
class DocumentHoldingProxy
{
public:
    DocumentHoldingProxy(const QString &path, const QString &server, qint64 passBytes)
        : m_server(QFile::encodeName(server))
        , m_passBytes(passBytes)
    {
        m_listening = ::pipe2(m_stop, O_CLOEXEC) == 0 && listenOn(path);
        if (m_listening)
            m_thread = std::thread([this] { run(); });
    }
    ~DocumentHoldingProxy()
    {
        if (m_thread.joinable()) {
            const char stop = 0;
            while (::write(m_stop[1], &stop, 1) < 0 && errno == EINTR) {
            }
            m_thread.join();
        }
        for (int fd : {m_listen, m_stop[0], m_stop[1]})
            if (fd >= 0)
                ::close(fd);
    }
    DocumentHoldingProxy(const DocumentHoldingProxy &) = delete;
    DocumentHoldingProxy &operator=(const DocumentHoldingProxy &) = delete;

    bool isListening() const { return m_listening; }
    // Whether some client's bytes have been held back from the server.
    bool isHolding() const { return m_holding.load(); }

private:
    struct Link
    {
        int client = -1;
        int server = -1;
        qint64 passed = 0;
    };

    static bool fillAddress(sockaddr_un &address, const QByteArray &path)
    {
        address = sockaddr_un{};
        address.sun_family = AF_UNIX;
        if (size_t(path.size()) >= sizeof address.sun_path)
            return false;
        std::copy(path.cbegin(), path.cend(), address.sun_path);
        return true;
    }

    bool listenOn(const QString &path)
    {
        sockaddr_un address;
        m_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        return m_listen >= 0 && fillAddress(address, QFile::encodeName(path))
            && ::bind(m_listen, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 && ::listen(m_listen, 16) == 0;
    }

    int connectToServer() const
    {
        sockaddr_un address;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && fillAddress(address, m_server) && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return fd;
        if (fd >= 0)
            ::close(fd);
        return -1;
    }

    static bool writeAll(int fd, const char *bytes, ssize_t size)
    {
        while (size > 0) {
            const ssize_t written = ::write(fd, bytes, size_t(size));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            bytes += written;
            size -= written;
        }
        return true;
    }

    void run()
    {
        std::vector<Link> links;
        char buffer[16384];
        for (;;) {
            std::vector<pollfd> watched{{m_stop[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
            for (const Link &link : links) {
                watched.push_back({link.client, POLLIN, 0});
                watched.push_back({link.server, POLLIN, 0});
            }
            if (::poll(watched.data(), nfds_t(watched.size()), -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            if (watched[0].revents)
                break;
            std::vector<Link> kept;
            for (size_t i = 0; i < links.size(); ++i) {
                Link link = links[i];
                bool open = true;
                if (watched[2 + 2 * i].revents) {
                    const ssize_t read = ::read(link.client, buffer, sizeof buffer);
                    const ssize_t passing = read <= 0 ? 0 : ssize_t(std::min<qint64>(read, std::max<qint64>(0, m_passBytes - link.passed)));
                    link.passed += passing;
                    if (read > passing)
                        m_holding.store(true);
                    open = read > 0 && writeAll(link.server, buffer, passing);
                }
                if (open && watched[3 + 2 * i].revents) {
                    const ssize_t read = ::read(link.server, buffer, sizeof buffer);
                    open = read > 0 && writeAll(link.client, buffer, read);
                }
                if (open) {
                    kept.push_back(link);
                } else {
                    ::close(link.client);
                    ::close(link.server);
                }
            }
            links = kept;
            if (watched[1].revents) {
                const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                const int server = client >= 0 ? connectToServer() : -1;
                if (server >= 0)
                    links.push_back({client, server, 0});
                else if (client >= 0)
                    ::close(client);
            }
        }
        for (const Link &link : links) {
            ::close(link.client);
            ::close(link.server);
        }
    }

    const QByteArray m_server;
    const qint64 m_passBytes;
    int m_listen = -1;
    int m_stop[2] = {-1, -1};
    bool m_listening = false;
    std::atomic<bool> m_holding{false};
    std::thread m_thread;
};

// The Generic PDF printer's description, whose paper is Letter.
const QString LetterPpd = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_cups.start(), qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.addFileQueue(QStringLiteral("expedicao"), true), qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.addFileQueue(QStringLiteral("curral")), qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.addFileQueue(QStringLiteral("parada")), qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.rejectJobs(QStringLiteral("parada"), QStringLiteral("em manutenção")), qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.addFileQueue(QStringLiteral("carta"), false, LetterPpd), qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.addFileQueue(QStringLiteral("pausada")), qPrintable(m_cups.errorText()));
        QVERIFY2(m_cups.pause(QStringLiteral("pausada")), qPrintable(m_cups.errorText()));
        QVERIFY(m_home.isValid());
        m_database = m_home.filePath(QStringLiteral("demo.sqlite"));
        testsupport::programOutput(testsupport::r01Program(), {QStringLiteral("demo-db"), QStringLiteral("--server"), m_database,
                                                               QStringLiteral("--head"), QStringLiteral("400")}, environment());
        m_reference = m_home.filePath(QStringLiteral("reference.pdf"));
        testsupport::programOutput(testsupport::r01Program(), reportArguments(QStringLiteral("pdf")) + QStringList{QStringLiteral("--output"), m_reference},
                                   environment());
    }

    // The printed job is the report: the same pages with the same words as r01 pdf's, on
    // the queue named or the default one, with the copies asked for.
    void printsTheReportOnTheQueue_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("copies");
        QTest::newRow("named-queue-two-copies") << QStringList{QStringLiteral("--printer"), QStringLiteral("curral"), QStringLiteral("--copies"), QStringLiteral("2")}
                                                << QStringLiteral("curral") << QStringLiteral("2");
        QTest::newRow("default-queue-one-copy") << QStringList() << QStringLiteral("expedicao") << QStringLiteral("1");
    }

    void printsTheReportOnTheQueue()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, queue);
        QFETCH(QString, copies);
        const testsupport::ProgramRun run = testsupport::runProgram(testsupport::r01Program(), reportArguments(QStringLiteral("print")) + options, environment());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // It says the job as lp would: "queue-N".
        const QRegularExpressionMatch job = QRegularExpression(QStringLiteral("^%1-([0-9]+)\\n$").arg(queue)).match(run.out);
        QVERIFY2(job.hasMatch(), qPrintable(run.out));
        const QString printed = m_cups.jobFile(queue, job.captured(1).toInt());
        R01_TRY_VERIFY(QFileInfo::exists(printed));
        QFile copiesFile(m_cups.copiesFile(queue, job.captured(1).toInt()));
        QVERIFY(copiesFile.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(copiesFile.readAll()).trimmed(), copies);
        const QStringList reference = pagesOf(m_reference);
        QVERIFY2(reference.size() >= 2, "the demo day fills more than one page");
        QCOMPARE(pagesOf(printed), reference);
    }

    // On a queue whose paper is Letter (and whose filters fit a page to the paper) the
    // job asks for A4 and collated copies: the pages come out A4 at their own size, the
    // first copy whole before the second.
    void printsA4CollatedOnALetterQueue()
    {
        const testsupport::ProgramRun run = testsupport::runProgram(
            testsupport::r01Program(),
            reportArguments(QStringLiteral("print")) + QStringList{QStringLiteral("--printer"), QStringLiteral("carta"), QStringLiteral("--copies"), QStringLiteral("2")},
            environment());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QRegularExpressionMatch job = QRegularExpression(QStringLiteral("^carta-([0-9]+)\\n$")).match(run.out);
        QVERIFY2(job.hasMatch(), qPrintable(run.out));
        const QString printed = m_cups.jobFile(QStringLiteral("carta"), job.captured(1).toInt());
        R01_TRY_VERIFY(QFileInfo::exists(printed));
        const QStringList asked = fileText(m_cups.optionsFile(QStringLiteral("carta"), job.captured(1).toInt())).split(QLatin1Char(' '));
        for (const char *option : {"media=iso_a4_210x297mm", "collate", "multiple-document-handling=separate-documents-collated-copies"})
            QVERIFY2(asked.contains(QLatin1String(option)), qPrintable(asked.join(QLatin1Char(' '))));

        const QList<QStringList> reference = wordsOfPages(m_reference);
        const QList<QStringList> pages = wordsOfPages(printed);
        QCOMPARE(pages.size(), 2 * reference.size());
        for (qsizetype page = 0; page < pages.size(); ++page)
            QVERIFY2(pages.at(page) == reference.at(page % reference.size()), qPrintable(QStringLiteral("page %1").arg(page + 1)));
        const QStringList papers = paperOfPages(printed);
        QCOMPARE(papers.size(), pages.size());
        for (const QString &paper : papers)
            QVERIFY2(paper == QLatin1String("595 x 842 pts (A4)") || paper == QLatin1String("842 x 595 pts (A4)"), qPrintable(paper));
        // The title's first word, in the largest type on the page.
        const QSizeF onPaper = wordSize(printed, QStringLiteral("Monitoramento"));
        const QSizeF inFile = wordSize(m_reference, QStringLiteral("Monitoramento"));
        QVERIFY(!inFile.isEmpty());
        QVERIFY2(qAbs(onPaper.width() - inFile.width()) < 0.5 && qAbs(onPaper.height() - inFile.height()) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2 pt printed, %3 x %4 pt in the file")
                                .arg(onPaper.width()).arg(onPaper.height()).arg(inFile.width()).arg(inFile.height())));
    }

    // Nothing printed, one line said, a failing exit: for a queue that does not exist, a
    // name that is no queue's, no default queue, a queue that refuses jobs, no server, a
    // server that never answers, and copies or a time-out out of range.
    void refusalsAreOneLine_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("server"); // own, without-default, missing, silent
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error"); // the start of the one line
        const auto printer = [](const char *name) { return QStringList{QStringLiteral("--printer"), QLatin1String(name)}; };
        const auto copies = [](const char *count) { return QStringList{QStringLiteral("--copies"), QLatin1String(count)}; };
        const QString own = QStringLiteral("own");
        const auto notAQueue = [](const char *name) {
            return QStringLiteral("r01: \"%1\" não é o nome de uma impressora (FILA ou FILA/INSTÂNCIA, como o lpstat -p as lista)\n").arg(QLatin1String(name));
        };
        QTest::newRow("queue-that-does-not-exist") << printer("nenhuma") << own << 1 << QStringLiteral("r01: a impressora \"nenhuma\" não existe\n");
        QTest::newRow("leading-slash-is-no-queue") << printer("/nao_existe") << own << 1 << notAQueue("/nao_existe");
        QTest::newRow("leading-slash-before-a-rejecting-queue") << printer("/parada") << own << 1 << notAQueue("/parada");
        QTest::newRow("empty-instance-is-no-queue") << printer("curral/") << own << 1 << notAQueue("curral/");
        QTest::newRow("empty-name-is-not-the-default") << printer("") << own << 1 << notAQueue("");
        QTest::newRow("no-default-queue") << QStringList() << QStringLiteral("without-default") << 1
                                          << QStringLiteral("r01: nenhuma impressora padrão está definida (indique uma com --printer)\n");
        QTest::newRow("queue-that-refuses-jobs") << printer("parada") << own << 1 << QStringLiteral("r01: a impressora \"parada\" recusou o trabalho: ");
        QTest::newRow("no-print-server") << printer("curral") << QStringLiteral("missing") << 1
                                         << QStringLiteral("r01: não é possível alcançar o servidor de impressão \"");
        QTest::newRow("server-that-never-answers") << printer("curral") + QStringList{QStringLiteral("--timeout"), QStringLiteral("2")} << QStringLiteral("silent")
                                                   << 1 << QStringLiteral("r01: o servidor de impressão \"");
        QTest::newRow("no-copies") << copies("0") << own << 2 << QStringLiteral("r01: --copies aceita um número de cópias de 1 a 999, não \"0\"");
        QTest::newRow("too-many-copies") << copies("1000") << own << 2 << QStringLiteral("r01: --copies aceita um número de cópias de 1 a 999, não \"1000\"");
        QTest::newRow("copies-not-a-number") << copies("2x") << own << 2 << QStringLiteral("r01: --copies aceita um número de cópias de 1 a 999, não \"2x\"");
        QTest::newRow("no-timeout") << QStringList{QStringLiteral("--timeout"), QStringLiteral("0")} << own << 2
                                    << QStringLiteral("r01: --timeout aceita um número de segundos de 1 a 3600, não \"0\"");
    }

    void refusalsAreOneLine()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, server);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        QProcessEnvironment env = environment();
        QTemporaryDir elsewhere;
        if (server == QLatin1String("missing"))
            env.insert(QStringLiteral("CUPS_SERVER"), elsewhere.filePath(QStringLiteral("no-server.sock")));
        std::unique_ptr<SilentServer> silent;
        if (server == QLatin1String("silent")) {
            silent = std::make_unique<SilentServer>(elsewhere.filePath(QStringLiteral("silent.sock")));
            QVERIFY(silent->isListening());
            env.insert(QStringLiteral("CUPS_SERVER"), elsewhere.filePath(QStringLiteral("silent.sock")));
        }
        if (server == QLatin1String("without-default")) {
            // A server without a default destination: a second one of the test's own.
            m_serverWithoutDefault = std::make_unique<testsupport::CupsServer>();
            QVERIFY2(m_serverWithoutDefault->start(), qPrintable(m_serverWithoutDefault->errorText()));
            QVERIFY2(m_serverWithoutDefault->addFileQueue(QStringLiteral("curral")), qPrintable(m_serverWithoutDefault->errorText()));
            env = m_serverWithoutDefault->clientEnvironment(env);
        }
        const QStringList printedBefore = m_cups.printedFiles();
        const testsupport::ProgramRun run = testsupport::runProgram(testsupport::r01Program(), reportArguments(QStringLiteral("print")) + options, env);
        QVERIFY2(run.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err)));
        QVERIFY2(run.err.startsWith(error), qPrintable(run.err));
        if (server == QLatin1String("silent"))
            QVERIFY2(run.err.endsWith(QStringLiteral("não respondeu em 2 segundos (--timeout)\n")), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        QCOMPARE(run.out, QString());
        QCOMPARE(m_cups.printedFiles(), printedBefore);
        if (m_serverWithoutDefault)
            QCOMPARE(m_serverWithoutDefault->printedFiles(), QStringList());
        m_serverWithoutDefault.reset();
    }

    // r01 stopped by a signal while it hands its job to a paused queue, the job made and
    // its document not yet whole: the job is cancelled, nothing stays on the queue, and
    // the program still ends by the signal.
    void signalDuringSubmissionLeavesNoJob_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("sigterm") << int(SIGTERM);
        QTest::newRow("sigint") << int(SIGINT);
        QTest::newRow("sighup") << int(SIGHUP);
    }

    void signalDuringSubmissionLeavesNoJob()
    {
        QFETCH(int, signalNumber);
        constexpr qint64 PassBytes = 16 * 1024; // the requests before the document, and its start
        QVERIFY2(QFileInfo(m_reference).size() > 2 * PassBytes, "the document is cut short in its middle");
        QTemporaryDir elsewhere;
        const QString proxyPath = elsewhere.filePath(QStringLiteral("proxy.sock"));
        DocumentHoldingProxy proxy(proxyPath, environment().value(QStringLiteral("CUPS_SERVER")), PassBytes);
        QVERIFY(proxy.isListening());
        QCOMPARE(m_cups.waitingJobs(QStringLiteral("pausada")), QStringList());

        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("CUPS_SERVER"), proxyPath);
        QProcess run;
        run.setProcessEnvironment(env);
        run.start(testsupport::r01Program(), reportArguments(QStringLiteral("print"))
                                                 + QStringList{QStringLiteral("--printer"), QStringLiteral("pausada"), QStringLiteral("--timeout"),
                                                               QStringLiteral("3600")});
        QVERIFY(run.waitForStarted());
        // The job is on the queue and its document held back: r01 waits on the server.
        R01_TRY_VERIFY(proxy.isHolding() || run.state() == QProcess::NotRunning);
        QVERIFY2(run.state() == QProcess::Running, qPrintable(QString::fromUtf8(run.readAllStandardError())));
        R01_TRY_COMPARE(m_cups.waitingJobs(QStringLiteral("pausada")).size(), 1);
        ::kill(pid_t(run.processId()), signalNumber);
        QVERIFY(run.waitForFinished(testsupport::ProcessWaitMs));
        QCOMPARE(run.exitStatus(), QProcess::CrashExit); // ended by the signal
        QCOMPARE(run.readAllStandardOutput(), QByteArray());
        QCOMPARE(m_cups.waitingJobs(QStringLiteral("pausada")), QStringList());
    }

    // A day without rows: the PDF, the archival PDF and the page printed on request hold
    // the page header and the line that says there is no record; print without
    // --print-empty says it printed nothing, and succeeds.
    void emptyDayIsTheHeaderAndTheNotice_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("pdf") << QStringLiteral("pdf") << QStringList();
        QTest::newRow("pdfa") << QStringLiteral("pdf") << QStringList{QStringLiteral("--pdfa")};
        QTest::newRow("print-when-asked") << QStringLiteral("print") << QStringList{QStringLiteral("--print-empty")};
        QTest::newRow("print-skips-it") << QStringLiteral("print") << QStringList();
    }

    void emptyDayIsTheHeaderAndTheNotice()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, options);
        QTemporaryDir out;
        QStringList args = reportArguments(command, QStringLiteral("14/12/2026")) + options;
        const QString pdf = out.filePath(QStringLiteral("vazio.pdf"));
        if (command == QLatin1String("pdf"))
            args << QStringLiteral("--output") << pdf;
        else
            args << QStringLiteral("--printer") << QStringLiteral("curral");
        const QStringList printedBefore = m_cups.printedFiles();
        const testsupport::ProgramRun run = testsupport::runProgram(testsupport::r01Program(), args, environment());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.err.startsWith(QStringLiteral("r01: aviso: nenhum registro para a linha 101 em 14/12/2026\n")), qPrintable(run.err));
        QString file = pdf;
        if (command == QLatin1String("print")) {
            if (options.isEmpty()) {
                QVERIFY2(run.err.endsWith(QStringLiteral("\nr01: nada foi impresso: o dia não tem registro (--print-empty imprime a página dele)\n")),
                         qPrintable(run.err));
                QCOMPARE(run.out, QString());
                QCOMPARE(m_cups.printedFiles(), printedBefore);
                return;
            }
            const QRegularExpressionMatch job = QRegularExpression(QStringLiteral("^curral-([0-9]+)\\n$")).match(run.out);
            QVERIFY2(job.hasMatch(), qPrintable(run.out));
            file = m_cups.jobFile(QStringLiteral("curral"), job.captured(1).toInt());
            R01_TRY_VERIFY(QFileInfo::exists(file));
        }
        const QStringList pages = pagesOf(file);
        QCOMPARE(pages.size(), 1);
        for (const QString &text : {QStringLiteral("Monitoramento Diário de Animais - Ocorrências Etapa Curral"), QStringLiteral("Empresa:"),
                                    QStringLiteral("Linha Produção:"), QStringLiteral("101 - Abate Bovino - Linha 1"), QStringLiteral("Data do Abate:"),
                                    QStringLiteral("14/12/2026"), QStringLiteral("Nenhum registro para a linha 101 em 14/12/2026")})
            QVERIFY2(pages.first().contains(text), qPrintable(text + QStringLiteral(" not in:\n") + pages.first()));
        QVERIFY2(QRegularExpression(QStringLiteral("Empresa: +1 - \\S")).match(pages.first()).hasMatch(), qPrintable(pages.first()));
    }

    // The morning job as the README's timer and crontab line run it: yesterday's report,
    // kept as a PDF file and a workbook named after the day, and printed on the queue set
    // when it has records or when R01_PRINT_EMPTY asks for a day without them.
    void morningJobPrintsAndKeepsYesterday_data()
    {
        QTest::addColumn<bool>("printEmpty");
        QTest::newRow("empty-day-kept-not-printed") << false;
        QTest::newRow("empty-day-printed-when-asked") << true;
    }

    void morningJobPrintsAndKeepsYesterday()
    {
        QFETCH(bool, printEmpty);
        QTemporaryDir kept;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("R01_SERVER"), m_database);
        env.insert(QStringLiteral("R01_USER"), QStringLiteral("r01_demo"));
        env.insert(QStringLiteral("R01_COMPANY"), QStringLiteral("1"));
        env.insert(QStringLiteral("R01_LINE"), QStringLiteral("101"));
        env.insert(QStringLiteral("R01_PRINTER"), QStringLiteral("curral"));
        env.insert(QStringLiteral("R01_FOLDER"), kept.filePath(QStringLiteral("relatorios")));
        env.insert(QStringLiteral("R01_PROGRAM"), testsupport::r01Program());
        if (printEmpty)
            env.insert(QStringLiteral("R01_PRINT_EMPTY"), QStringLiteral("1"));
        const QStringList printedBefore = m_cups.printedFiles();
        const QDate before = QDate::currentDate().addDays(-1);
        const testsupport::ProgramRun run = testsupport::runProgram(QDir(qEnvironmentVariable("R01_SOURCE_DIR")).filePath(QStringLiteral("dist/r01-manha")),
                                                                    {}, env);
        const QDate after = QDate::currentDate().addDays(-1);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QDir folder(kept.filePath(QStringLiteral("relatorios")));
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        const auto named = [](const QDate &day) {
            const QString name = QStringLiteral("R01 %1 linha 101").arg(day.toString(Qt::ISODate));
            return QStringList{name + QStringLiteral(".pdf"), name + QStringLiteral(".xlsx")};
        };
        QVERIFY2(files == named(before) || files == named(after), qPrintable(files.join(QLatin1String(", "))));
        // The day has no slaughter in the demo database: a page that says so, and the warning.
        QVERIFY2(run.err.contains(QStringLiteral("r01: aviso: nenhum registro para a linha 101 em ")), qPrintable(run.err));
        const QStringList keptPages = pagesOf(folder.filePath(files.first()));
        QCOMPARE(keptPages.size(), 1);
        QVERIFY2(keptPages.first().contains(QStringLiteral("Nenhum registro para a linha 101 em ")), qPrintable(keptPages.first()));
        // The files are the user's and its group's only.
        for (const QString &file : files)
            QCOMPARE(QFileInfo(folder.filePath(file)).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::WriteGroup),
                     QFileDevice::Permissions());
        if (!printEmpty) {
            QVERIFY2(run.err.endsWith(QStringLiteral("r01: nada foi impresso: o dia não tem registro (--print-empty imprime a página dele)\n")),
                     qPrintable(run.err));
            QCOMPARE(m_cups.printedFiles(), printedBefore);
            return;
        }
        // r01 print said its job last: that job arrives whole, with the kept PDF's page.
        const QRegularExpressionMatch job = QRegularExpression(QStringLiteral("\ncurral-([0-9]+)\n$")).match(run.out);
        QVERIFY2(job.hasMatch(), qPrintable(run.out));
        const QString printed = m_cups.jobFile(QStringLiteral("curral"), job.captured(1).toInt());
        R01_TRY_VERIFY(QFileInfo::exists(printed));
        QVERIFY(!printedBefore.contains(QFileInfo(printed).fileName()));
        QCOMPARE(pagesOf(printed), keptPages);
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("R01_ROLE_PASSWORD"), RolePassword);
        return m_cups.clientEnvironment(env);
    }

    QStringList reportArguments(const QString &command, const QString &day = QStringLiteral("15/12/2026")) const
    {
        return {command, QStringLiteral("--server"), m_database, QStringLiteral("--user"), QStringLiteral("r01_demo"), QStringLiteral("--company"),
                QStringLiteral("1"), QStringLiteral("--line"), QStringLiteral("101"), QStringLiteral("--date"), day};
    }

    testsupport::CupsServer m_cups;
    std::unique_ptr<testsupport::CupsServer> m_serverWithoutDefault;
    QTemporaryDir m_home;
    QString m_database;
    QString m_reference;
};

QTEST_GUILESS_MAIN(TestPrint)
#include "tst_print.moc"
