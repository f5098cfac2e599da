// The band engine on its own: text breaking, fonts, page breaking of a small generic
// report, progressive composition and the printer path.
#include "engine/composedreport.h"
#include "engine/devicescale.h"
#include "engine/engineerror.h"
#include "engine/fontlibrary.h"
#include "engine/memorytable.h"
#include "engine/outputfile.h"
#include "engine/outputfileerror.h"
#include "engine/pdfexport.h"
#include "engine/printjob.h"
#include "engine/reportdefinition.h"
#include "engine/textmeasurer.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "support/smalldisk.h"

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

constexpr double kToleranceMm = 0.01;
const ReportFont kBody{QStringLiteral("Arial"), 10, false, false};

// A 100 x 100 mm page with 10 mm margins: a 10 mm header, a 10 mm footer with the page
// number, rows with a growing memo and a line over the row's height, grouped by LOT
// with a 5 mm footer. The body runs from 20 to 80 mm.
std::unique_ptr<ReportDefinition> smallReport(const RowSource &rows)
{
    auto report = std::make_unique<ReportDefinition>();
    report->name = QStringLiteral("small");
    report->page = PageSetup{100, 100, 10, 10, 10, 10};
    report->data = &rows;
    report->groupField = QStringLiteral("LOT");
    report->pageHeader.heightMm = 10;
    report->pageHeader.elements = {Element::label(QStringLiteral("head"), QStringLiteral("Head"), 0, 0, 80, 5, kBody, Align::Left)};
    report->detail.dynamic = true;
    Element spanning = Element::line(QStringLiteral("rule"), 0, 0, 0.5, 4, LineEdge::Right, 0.75);
    spanning.spansBandHeight = true;
    report->detail.elements = {
        Element::memo(QStringLiteral("text"), QStringLiteral("TEXT"), 1, 0, 50, 4, kBody, Align::Left),
        spanning,
    };
    report->groupFooter.heightMm = 5;
    report->groupFooter.elements = {
        Element::sum(QStringLiteral("lotSum"), QStringLiteral("N"), SumScope::Group, 60, 0, 20, 5, kBody, Align::Right)};
    report->pageFooter.heightMm = 10;
    report->pageFooter.elements = {
        Element::systemVariable(QStringLiteral("page"), SystemValue::PageNumber, 60, 0, 20, 5, kBody, Align::Right)};
    return report;
}

MemoryTable rowsOf(const QList<std::tuple<int, QString, int>> &rows)
{
    MemoryTable table({QStringLiteral("LOT"), QStringLiteral("TEXT"), QStringLiteral("N")});
    for (const auto &[lot, text, n] : rows)
        table.appendRow({lot, text, n});
    return table;
}

QString pdfInfo(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void breakLines_data();
    void breakLines();
    void fontsMapToTheirFacesAndUnknownFamiliesFail();
    void deviceScaleReadsTheResolution();
    void rowTallerThanAPageBreaksBetweenItsLines();
    void groupsKeepTogether();
    void progressiveCompositionGivesTheSamePages();
    void cancelStopsComposing();
    void failingHandlerFailsTheRun();
    void printJobHonoursRangeAndCopies_data();
    void printJobHonoursRangeAndCopies();
    void outputFileRefusesPathsThatCannotBeAFile_data();
    void outputFileRefusesPathsThatCannotBeAFile();
    void outputFileReplacesOnlyWhenComplete_data();
    void outputFileReplacesOnlyWhenComplete();
    void writersOnAFullDiskKeepTheFile_data();
    void writersOnAFullDiskKeepTheFile();
    void signalRemovesTheTemporaryFile_data();
    void signalRemovesTheTemporaryFile();

private:
    TextMeasurer m_measurer;
};

void TestEngine::breakLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("keepLongWords");
    QTest::addColumn<QStringList>("lines");

    const int words = int(WrapMode::Words);
    const int any = int(WrapMode::AnyCharacter);
    QTest::newRow("fits-on-one-line") << "curto" << 50.0 << words << false << QStringList{"curto"};
    QTest::newRow("breaks-between-words") << "aaaa bbbb cccc" << 20.0 << words << false << QStringList{"aaaa bbbb", "cccc"};
    QTest::newRow("empty-line-stays") << "um\n\ndois" << 50.0 << words << false << QStringList{"um", "", "dois"};
    QTest::newRow("windows-line-ends") << "um\r\ndois" << 50.0 << words << false << QStringList{"um", "dois"};
    QTest::newRow("empty-text-is-one-empty-line") << "" << 50.0 << words << false << QStringList{""};
    QTest::newRow("memo-word-wider-than-box-breaks-between-characters")
        << "0000000000" << 10.0 << words << false << QStringList{"00000", "00000"};
    QTest::newRow("caption-word-wider-than-box-stays-whole") << "0000000000" << 10.0 << words << true
                                                             << QStringList{"0000000000"};
    QTest::newRow("any-character-fills-lines") << "0000000 000" << 10.0 << any << false << QStringList{"00000", "00 00", "0"};
    QTest::newRow("no-wrap-keeps-the-line") << "aaaa bbbb cccc" << 5.0 << int(WrapMode::None) << false
                                            << QStringList{"aaaa bbbb cccc"};
}

void TestEngine::breakLines()
{
    QFETCH(QString, text);
    QFETCH(double, widthMm);
    QFETCH(int, mode);
    QFETCH(bool, keepLongWords);
    QFETCH(QStringList, lines);
    // Digits of Arial 10 are 0.556 em, 1.96 mm: five fit in 10 mm, six do not.
    QVERIFY(m_measurer.widthMm(QStringLiteral("00000"), kBody) < 10.0);
    QVERIFY(m_measurer.widthMm(QStringLiteral("000000"), kBody) > 10.0);
    QCOMPARE(m_measurer.breakLines(text, kBody, widthMm, WrapMode(mode), keepLongWords), lines);
}

void TestEngine::fontsMapToTheirFacesAndUnknownFamiliesFail()
{
    QCOMPARE(FontLibrary::renderingFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    QCOMPARE(FontLibrary::renderingFamily(QStringLiteral("Verdana")), QStringLiteral("DejaVu Sans"));
    QCOMPARE(FontLibrary::font(kBody).family(), QStringLiteral("Liberation Sans"));
    QVERIFY_THROWS_EXCEPTION(EngineError, FontLibrary::font(ReportFont{QStringLiteral("Comic Sans MS"), 9, false, false}));
    // Arial 10 bold is wider than regular, and a point is 25.4 / 72 mm.
    const ReportFont bold{QStringLiteral("Arial"), 10, true, false};
    QVERIFY(m_measurer.widthMm(QStringLiteral("Habilitação"), bold) > m_measurer.widthMm(QStringLiteral("Habilitação"), kBody));
    QVERIFY(std::abs(m_measurer.lineHeightMm(kBody) - 10 * 25.4 / 72 * 1.117) < kToleranceMm);
}

void TestEngine::deviceScaleReadsTheResolution()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(3780);  // 96 dpi
    const DeviceScale scale(image);
    QVERIFY(std::abs(scale.x(25.4) - 300) < 1e-9);
    QVERIFY(std::abs(scale.y(25.4) - 96) < 1e-9);
}

void TestEngine::rowTallerThanAPageBreaksBetweenItsLines()
{
    QStringList paragraphs;
    for (int i = 1; i <= 40; ++i)
        paragraphs << QStringLiteral("linha %1").arg(i);
    const MemoryTable rows = rowsOf({{1, QStringLiteral("antes"), 1}, {2, paragraphs.join(QLatin1Char('\n')), 2}});
    auto report = smallReport(rows);
    ComposedReport run(*report);
    run.composeAll();

    const double lineHeight = m_measurer.lineHeightMm(kBody);
    QStringList printed;
    for (int index = 0; index < run.pageCount(); ++index) {
        const Page &page = run.pages()[size_t(index)];
        for (const PlacedItem *text : page.itemsNamed(QStringLiteral("text"))) {
            QVERIFY(text->boxMm.top() >= 20 - kToleranceMm);
            QVERIFY2(text->boxMm.top() + text->lines.size() * lineHeight <= 80 + kToleranceMm, "a line runs into the footer");
            if (!text->lines.startsWith(QStringLiteral("antes")))
                printed += text->lines;
        }
        for (const PlacedItem *rule : page.itemsNamed(QStringLiteral("rule")))
            QVERIFY(rule->boxMm.bottom() <= 80 + kToleranceMm);
        QCOMPARE(page.firstNamed(QStringLiteral("page"))->lines, QStringList{QString::number(index + 1)});
    }
    QCOMPARE(printed, paragraphs);
    // 40 lines of 4.41 mm need three bodies of 60 mm after the first lot moved it off page 1.
    QCOMPARE(run.pageCount(), 4);
    QCOMPARE(run.pages().back().firstNamed(QStringLiteral("lotSum"))->lines, QStringList{QStringLiteral("2")});
}

void TestEngine::groupsKeepTogether()
{
    // Rows are 4 mm, footers 5 mm, the body 60 mm: lot 1 (6 rows, 29 mm) leaves 31 mm,
    // and lot 2 (8 rows, 37 mm) does not fit below it and moves.
    QList<std::tuple<int, QString, int>> list;
    for (int i = 0; i < 6; ++i)
        list.append({1, QStringLiteral("a"), 1});
    for (int i = 0; i < 8; ++i)
        list.append({2, QStringLiteral("b"), 10});
    const MemoryTable rows = rowsOf(list);
    auto report = smallReport(rows);
    ComposedReport run(*report);
    run.composeAll();
    QCOMPARE(run.pageCount(), 2);
    QCOMPARE(int(run.pages()[0].itemsNamed(QStringLiteral("rule")).size()), 6);
    QCOMPARE(int(run.pages()[1].itemsNamed(QStringLiteral("rule")).size()), 8);
    QVERIFY(std::abs(run.pages()[1].itemsNamed(QStringLiteral("rule")).front()->boxMm.top() - 20) < kToleranceMm);
    QCOMPARE(run.pages()[1].firstNamed(QStringLiteral("lotSum"))->lines, QStringList{QStringLiteral("80")});

    // Without keep-together lot 2 starts below lot 1: seven of its rows fit on page 1.
    report->groupKeepTogether = false;
    run.composeAll();
    QCOMPARE(run.pageCount(), 2);
    QCOMPARE(int(run.pages()[0].itemsNamed(QStringLiteral("rule")).size()), 13);
    QCOMPARE(int(run.pages()[1].itemsNamed(QStringLiteral("rule")).size()), 1);
}

void TestEngine::progressiveCompositionGivesTheSamePages()
{
    QList<std::tuple<int, QString, int>> list;
    for (int lot = 1; lot <= 30; ++lot)
        list.append({lot, QStringLiteral("lote %1").arg(lot), lot});
    const MemoryTable rows = rowsOf(list);
    auto report = smallReport(rows);
    int headers = 0;
    report->headerBeforePrint = [&headers] { ++headers; };

    ComposedReport whole(*report);
    whole.composeAll();
    const int expectedPages = whole.pageCount();
    QVERIFY(expectedPages > 3);

    headers = 0;
    ComposedReport stepped(*report);
    QSignalSpy added(&stepped, &PageSource::pagesAdded);
    QSignalSpy finished(&stepped, &PageSource::finished);
    stepped.start();
    QCOMPARE(stepped.pageCount(), 0); // start() returns before composing
    QVERIFY(!stepped.isFinished());
    QVERIFY(finished.wait(10000));
    QVERIFY(stepped.isFinished());
    QCOMPARE(stepped.pageCount(), expectedPages);
    QVERIFY(added.count() > 1);
    int previous = 0;
    for (const QList<QVariant> &signal : added) {
        QVERIFY(signal.at(0).toInt() > previous);
        previous = signal.at(0).toInt();
    }
    QCOMPARE(previous, expectedPages);
    QCOMPARE(headers, expectedPages);
    for (int index = 0; index < expectedPages; ++index) {
        const Page &a = whole.pages()[size_t(index)];
        const Page &b = stepped.pages()[size_t(index)];
        QCOMPARE(a.items.size(), b.items.size());
        for (size_t i = 0; i < a.items.size(); ++i) {
            QCOMPARE(a.items[i].boxMm, b.items[i].boxMm);
            QCOMPARE(a.items[i].lines, b.items[i].lines);
        }
    }
    // Painting from the cache raises no event.
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int index = 0; index < expectedPages; ++index)
        stepped.paintPage(index, painter);
    painter.end();
    QCOMPARE(headers, expectedPages);
}

void TestEngine::cancelStopsComposing()
{
    QList<std::tuple<int, QString, int>> list;
    for (int lot = 1; lot <= 400; ++lot)
        list.append({lot, QStringLiteral("lote"), 1});
    const MemoryTable rows = rowsOf(list);
    auto report = smallReport(rows);
    ComposedReport run(*report);
    QSignalSpy finished(&run, &PageSource::finished);
    connect(&run, &PageSource::pagesAdded, &run, [&run](int) { run.cancel(); });
    run.start();
    QVERIFY(finished.wait(10000));
    QVERIFY(run.isFinished());
    QVERIFY(run.pageCount() >= 1);
    QVERIFY(run.pageCount() < 50);
    QTest::qWait(20);
    QCOMPARE(finished.count(), 1);
}

void TestEngine::failingHandlerFailsTheRun()
{
    const MemoryTable rows = rowsOf({{1, QStringLiteral("a"), 1}});
    auto report = smallReport(rows);
    report->summaryBeforePrint = [] { throw EngineError(QStringLiteral("legend query failed")); };
    ComposedReport run(*report);
    QSignalSpy failed(&run, &PageSource::failed);
    QSignalSpy finished(&run, &PageSource::finished);
    run.start();
    QVERIFY(finished.wait(10000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.front().at(0).toString(), QStringLiteral("legend query failed"));
    QVERIFY(run.isFinished());
    QCOMPARE(run.errorText(), QStringLiteral("legend query failed"));
    QVERIFY_THROWS_EXCEPTION(EngineError, run.composeAll());
}

void TestEngine::printJobHonoursRangeAndCopies_data()
{
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<int>("toPage");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("sheets");
    QTest::newRow("all-pages") << 0 << 0 << 1 << 4;
    QTest::newRow("page-range-two-to-three") << 2 << 3 << 1 << 2;
    QTest::newRow("range-past-the-end-is-clipped") << 3 << 9 << 1 << 2;
    QTest::newRow("two-copies-of-one-page") << 4 << 4 << 2 << 2;
}

void TestEngine::printJobHonoursRangeAndCopies()
{
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(int, copies);
    QFETCH(int, sheets);
    QList<std::tuple<int, QString, int>> list;
    for (int lot = 1; lot <= 20; ++lot)
        list.append({lot, QStringLiteral("lote"), 1});
    const MemoryTable rows = rowsOf(list);
    auto report = smallReport(rows);
    ComposedReport run(*report);
    run.composeAll();
    QCOMPARE(run.pageCount(), 4);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(fromPage, toPage);
    }
    printer.setCopyCount(copies);
    const int sent = PrintJob::print(run, printer);
    const int expectedSent = printer.supportsMultipleCopies() ? sheets / copies : sheets;
    QCOMPARE(sent, expectedSent);
    QCOMPARE(printer.docName(), QStringLiteral("Report"));
    const QString info = pdfInfo(path);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(expectedSent))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Report\\n"))), qPrintable(info));
}

namespace {

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

void TestEngine::outputFileRefusesPathsThatCannotBeAFile_data()
{
    QTest::addColumn<QString>("path"); // {dir}: a folder holding the folder "sub" and the FIFO "fifo"
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty-name") << QString() << "no file name was given";
    QTest::newRow("name-ending-in-a-slash") << "{dir}/new/" << "names a folder";
    QTest::newRow("existing-folder") << "{dir}/sub" << "is a folder";
    QTest::newRow("folder-that-does-not-exist") << "{dir}/missing/report.pdf" << "does not exist";
    QTest::newRow("fifo") << "{dir}/fifo" << "not a regular file";
    QTest::newRow("device") << "/dev/null" << "not a regular file";
}

void TestEngine::outputFileRefusesPathsThatCannotBeAFile()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    path.replace(QLatin1String("{dir}"), dir.path());
    const QStringList before = entriesOf(dir.path());
    try {
        OutputFile file(path);
        QFAIL("the path was taken");
    } catch (const OutputFileError &error) {
        QVERIFY2(error.reason().contains(reason), qPrintable(error.message()));
    }
    QCOMPARE(entriesOf(dir.path()), before); // nothing made, nothing removed
}

void TestEngine::outputFileReplacesOnlyWhenComplete_data()
{
    QTest::addColumn<bool>("existing");    // a file with mode 0640 is there before
    QTest::addColumn<bool>("throughLink"); // the path given is a symbolic link to it
    QTest::addColumn<bool>("commit");
    QTest::newRow("new-file-appears-on-commit") << false << false << true;
    QTest::newRow("existing-file-replaced-keeping-its-permissions") << true << false << true;
    QTest::newRow("symbolic-link-stays-and-its-file-is-replaced") << true << true << true;
    QTest::newRow("no-commit-leaves-the-old-file") << true << false << false;
    QTest::newRow("no-commit-leaves-no-file") << false << false << false;
}

void TestEngine::outputFileReplacesOnlyWhenComplete()
{
    QFETCH(bool, existing);
    QFETCH(bool, throughLink);
    QFETCH(bool, commit);
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("report.pdf"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    if (existing) {
        writeFile(real, "old");
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    }
    if (throughLink)
        QVERIFY(QFile::link(real, link));
    const QStringList before = entriesOf(dir.path());
    {
        OutputFile file(throughLink ? link : real);
        QCOMPARE(file.write("new contents"), qint64(12));
        QCOMPARE(contentsOf(real), existing ? QByteArray("old") : QByteArray("<none>")); // not before the commit
        if (commit)
            file.commit();
    }
    QCOMPARE(contentsOf(real), commit ? QByteArray("new contents") : existing ? QByteArray("old") : QByteArray("<none>"));
    QStringList expected = before;
    if (commit && !existing)
        expected = QStringList{QStringLiteral("report.pdf")};
    QCOMPARE(entriesOf(dir.path()), expected); // no temporary file stays behind
    if (throughLink)
        QVERIFY(QFileInfo(link).isSymLink());
    struct stat status;
    if (QFile::exists(real)) {
        QCOMPARE(::stat(QFile::encodeName(real).constData(), &status), 0);
        if (existing) {
            QCOMPARE(int(status.st_mode & 07777), 0640);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            QCOMPARE(int(status.st_mode & 07777), int(0666 & ~mask));
        }
    }
}

void TestEngine::writersOnAFullDiskKeepTheFile_data()
{
    QTest::addColumn<bool>("printer"); // a printer's print-to-file rather than the PDF export
    QTest::newRow("pdf-export") << false;
    QTest::newRow("printer-print-to-file") << true;
}

void TestEngine::writersOnAFullDiskKeepTheFile()
{
    QFETCH(bool, printer);
    testsupport::SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(disk.reason()));
    const QString path = disk.filePath(QStringLiteral("report.pdf"));
    writeFile(path, "old");
    disk.fill(8192); // far less than the pages need
    QList<std::tuple<int, QString, int>> list;
    for (int lot = 1; lot <= 20; ++lot)
        list.append({lot, QStringLiteral("lote"), 1});
    const MemoryTable rows = rowsOf(list);
    auto report = smallReport(rows);
    ComposedReport run(*report);
    run.composeAll();
    try {
        if (printer) {
            QPrinter device(QPrinter::HighResolution);
            device.setOutputFormat(QPrinter::PdfFormat);
            device.setOutputFileName(path);
            PrintJob::print(run, device);
        } else {
            PdfExport::write(run, path, QStringLiteral("R01"), QStringLiteral("R01"));
        }
        QFAIL("the full disk went unnoticed");
    } catch (const OutputFileError &error) {
        QCOMPARE(error.reason(), QStringLiteral("No space left on device"));
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
    }
    QCOMPARE(contentsOf(path), QByteArray("old"));
    QCOMPARE(entriesOf(disk.path()), QStringList({QStringLiteral("filler"), QStringLiteral("report.pdf")}));
}

void TestEngine::signalRemovesTheTemporaryFile_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("sigterm") << SIGTERM;
    QTest::newRow("sigint") << SIGINT;
    QTest::newRow("sighup") << SIGHUP;
}

// A child process stops in the middle of writing; the signal then ends it.
void TestEngine::signalRemovesTheTemporaryFile()
{
    QFETCH(int, signalNumber);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    writeFile(path, "old");
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        OutputFile::removeTemporariesOnSignals();
        try {
            OutputFile file(path);
            file.write(QByteArray(200000, 'x'));
            ::raise(SIGSTOP);
            file.commit();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, WUNTRACED), child);
    QVERIFY(WIFSTOPPED(status));
    QCOMPARE(entriesOf(dir.path()).size(), 2); // the destination and the temporary file
    ::kill(child, signalNumber);
    ::kill(child, SIGCONT);
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber, qPrintable(QString::number(status)));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("report.pdf")});
    QCOMPARE(contentsOf(path), QByteArray("old"));
}

QTEST_MAIN(TestEngine)
#include "tst_engine.moc"
