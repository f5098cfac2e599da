// The outputs above the engine: files written whole or not at all (and their clean-up on
// a signal) and the PDF export, read back with poppler, set beside the print job on the
// same pages, and the folder files go to when the user has not placed them.
#include "startup/portuguesetexts.h"
#include "engine/backgroundcomposition.h"
#include "engine/composedreport.h"
#include "engine/engineerror.h"
#include "engine/fontlibrary.h"
#include "engine/memorytable.h"
#include "engine/reportdefinition.h"
#include "engine/textmeasurer.h"
#include "engine/units.h"
#include "outputs/documentsfolder.h"
#include "outputs/outputfile.h"
#include "outputs/outputfileerror.h"
#include "outputs/pdfexport.h"
#include "printing/printjob.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "smallreport.h"
#include "support/patience.h"
#include "support/smalldisk.h"

#include <csignal>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using namespace outputs;
using printing::PrintJob;
using enginefixture::rowsOf;
using enginefixture::smallReport;

namespace {

// Runs an external program and returns its standard output as UTF-8. It returns an empty string if
// the program cannot start, does not finish within testsupport::ProcessWaitMs, or exits with a
// non-zero code, so a missing tool shows up as a failed comparison rather than an exception.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(testsupport::ProcessWaitMs) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A word as poppler reads it back from a PDF: its box in points from the page's
// top-left corner. The box runs from the text origin, and vertically over the font's
// ascent and descent at the size the text is drawn at.
struct PdfWord
{
    QRectF boxPt;
    QString text;
};

// Runs pdftotext with -bbox and "-" so the page text comes out on standard output as markup with
// one <word> element per word. Each word's xMin, yMin, xMax and yMax are read into a box. The
// result is keyed by the word's text, so the tests give every label a distinct, space-free word.
QHash<QString, PdfWord> pdfWords(const QString &path)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // The pattern is static, so it is compiled once for all calls. Only unsigned decimal
    // coordinates match, and the text between the tags is taken as it stands, without unescaping.
    static const QRegularExpression wordPattern(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QHash<QString, PdfWord> found;
    for (auto match = wordPattern.globalMatch(html); match.hasNext();) {
        const auto word = match.next();
        const QPointF topLeft(word.captured(1).toDouble(), word.captured(2).toDouble());
        const QPointF bottomRight(word.captured(3).toDouble(), word.captured(4).toDouble());
        // insert replaces any earlier entry with the same text, so a repeated word keeps only the
        // box of its last occurrence in the output.
        found.insert(word.captured(5), PdfWord{QRectF(topLeft, bottomRight), word.captured(5)});
    }
    return found;
}

// One label per type size and face of the layouts, each on its own line and at a left
// edge given to the thousandth of a millimetre.
std::unique_ptr<ReportDefinition> typeSizesReport()
{
    // The ten words come out like "Arial7", "Arial7Bold", "Arial8Italic" and "Verdana9". The same
    // string is passed twice to Element::label, so the test can find a placed item's word in the
    // PDF by its name.
    auto report = std::make_unique<ReportDefinition>();
    report->name = QStringLiteral("sizes");
    report->page = PageSetup{297, 210, 6.35, 6.35, 6.35, 6.35};
    report->detail.heightMm = 190;
    const QList<ReportFont> fonts = {
        {QStringLiteral("Arial"), 7, false, false},  {QStringLiteral("Arial"), 7, true, false},
        {QStringLiteral("Arial"), 8, false, false},  {QStringLiteral("Arial"), 8, true, false},
        {QStringLiteral("Arial"), 8, false, true},   {QStringLiteral("Arial"), 9, true, false},
        {QStringLiteral("Arial"), 10, false, false}, {QStringLiteral("Arial"), 11, true, false},
        {QStringLiteral("Arial"), 14, true, false},  {QStringLiteral("Verdana"), 9, false, false}};
    double topMm = 0;
    for (int i = 0; i < fonts.size(); ++i) {
        const ReportFont &font = fonts.at(i);
        const QString word = QStringLiteral("%1%2%3%4")
                                 .arg(font.family)
                                 .arg(font.pointSize)
                                 .arg(font.bold ? QStringLiteral("Bold") : QString())
                                 .arg(font.italic ? QStringLiteral("Italic") : QString());
        report->detail.elements.push_back(
            Element::label(word, word, 12.345 + 7.777 * i, topMm, 120, 10, font, Align::Left));
        // Tops step by 17.531 mm, so the last label's top is 9 × 17.531 = 157.779 mm and its 10 mm
        // box ends at 167.779 mm. That is inside the 190 mm detail, so all ten fit on one page.
        topMm += 17.531;
    }
    return report;
}

// Lists every entry, hidden and system ones included, sorted by name and without "." and "..". A
// dot-named temporary file or a FIFO therefore shows up, and before/after lists compare in a
// stable order. A missing folder gives an empty list.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Creates or truncates the file and checks that every byte was written. The file is closed when
// the QFile goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestOutputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void documentsFolderIsMadeOrFallsBackToHome_data();
    void documentsFolderIsMadeOrFallsBackToHome();
    void typeSizesAndPositionsAreExactOnEveryDevice_data();
    void typeSizesAndPositionsAreExactOnEveryDevice();
    void alignedLinesStandWhereTheLayoutPutsThem_data();
    void alignedLinesStandWhereTheLayoutPutsThem();
    void outputFileRefusesPathsThatCannotBeAFile_data();
    void outputFileRefusesPathsThatCannotBeAFile();
    void outputFileResolvesDotDotAfterALink();
    void outputFileReplacesOnlyWhenComplete_data();
    void outputFileReplacesOnlyWhenComplete();
    void pdfWrittenWhileComposingHasTheSamePages();
    void pdfOfAFailingCompositionKeepsTheFile();
    void writersOnAFullDiskKeepTheFile_data();
    void writersOnAFullDiskKeepTheFile();
    void signalRemovesTheTemporaryFile_data();
    void signalRemovesTheTemporaryFile();

private:
    // Gives the widths the layout works with; the tests compare printed widths against them.
    TextMeasurer m_measurer;
    // Held for the whole run, so reasons such as "é uma pasta" come out in Portuguese in every
    // test that follows.
    std::unique_ptr<startup::PortugueseTexts> m_portuguese;
};

// The texts people see are checked as the programs give them, in the product's language.
void TestOutputs::initTestCase()
{
    m_portuguese = std::make_unique<startup::PortugueseTexts>();
    QVERIFY(m_portuguese->ownTextsTranslated());
}

// Files the user has not placed go to the documents folder, made when missing; to the
// home folder only when it cannot be made (a file in its way).
void TestOutputs::documentsFolderIsMadeOrFallsBackToHome_data()
{
    QTest::addColumn<QString>("inTheWay"); // "folder", "file" or nothing under HOME/Documents
    QTest::addColumn<bool>("inDocuments");
    QTest::newRow("missing-folder-is-made") << QString() << true;
    QTest::newRow("existing-folder") << QStringLiteral("folder") << true;
    QTest::newRow("file-in-the-way-gives-home") << QStringLiteral("file") << false;
}

void TestOutputs::documentsFolderIsMadeOrFallsBackToHome()
{
    QFETCH(QString, inTheWay);
    QFETCH(bool, inDocuments);
    // A fresh, empty home for each row, so Documents starts out missing unless the row puts
    // something there.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config")))); // no user-dirs.dirs
    const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
    if (inTheWay == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(documents));
    if (inTheWay == QLatin1String("file")) {
        // Opening for writing creates an empty regular file named Documents, which blocks the
        // folder from being made.
        QFile file(documents);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString folder = outputs::documentsFolder();
    // The environment is restored before any comparison. A failing QCOMPARE returns at once, and
    // restoring afterwards would leave HOME pointing into a removed temporary folder for the tests
    // that follow.
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    // qgetenv gives a null array when the variable was unset. qputenv of that value would leave it
    // set but empty, so it is removed instead.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    // cleanPath on both sides keeps a trailing slash or a doubled separator from failing the
    // comparison.
    QCOMPARE(QDir::cleanPath(folder), QDir::cleanPath(inDocuments ? documents : home.path()));
    // Checks the side effect as well: the missing folder has been made, and a file in the way is
    // left as a file.
    QCOMPARE(QFileInfo(documents).isDir(), inDocuments);
}

void TestOutputs::typeSizesAndPositionsAreExactOnEveryDevice_data()
{
    QTest::addColumn<int>("printerDpi"); // 0: the PDF export
    QTest::newRow("pdf-export") << 0;
    QTest::newRow("printer-at-1200-dpi") << 1200;
    QTest::newRow("printer-at-600-dpi") << 600;
    QTest::newRow("printer-at-screen-resolution") << 96;
}

// One row gives one detail band, so the ten labels land on a single page. The same composition
// goes either through PdfExport or through a PDF QPrinter at the row's resolution, and poppler's
// boxes are then held against the layout. At 96 dpi, device units are about 0.26 mm, so only
// unrounded drawing stays within 0.001 mm.
void TestOutputs::typeSizesAndPositionsAreExactOnEveryDevice()
{
    QFETCH(int, printerDpi);
    MemoryTable rows({QStringLiteral("N")});
    rows.appendRow({1});
    auto report = typeSizesReport();
    ComposedReport run(*report, ReportData{rows});
    run.composeAll();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sizes.pdf"));
    if (printerDpi == 0) {
        PdfExport::write(run, path, QStringLiteral("sizes"), QStringLiteral("tests"));
    } else {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(printerDpi);
        // The single row composes to one page, and the print must report 1.
        QCOMPARE(PrintJob::print(run, printer), 1);
    }
    const QHash<QString, PdfWord> words = pdfWords(path);

    using units::kPointsPerMm;
    constexpr double kPositionToleranceMm = 0.001;
    constexpr double kSizeTolerancePt = 0.001;
    // Every placed item on the first page is one of the ten labels, so each must be found among
    // the printed words.
    const std::vector<PlacedItem> &labels = run.pages().front().items;
    QCOMPARE(int(labels.size()), 10);
    for (const PlacedItem &label : labels) {
        const auto found = words.constFind(label.name);
        QVERIFY2(found != words.constEnd(), qPrintable(label.name));
        const QRectF &boxPt = found->boxPt;
        // The word box is the font's ascent plus descent at the printed size.
        const QFont reference = FontLibrary::referenceFont(label.font);
        const QFontMetricsF metrics(reference);
        // This is the word box's height per em, taken from the font's ascent plus descent over its
        // pixel size, so it does not depend on the reference size. It needs referenceFont to set a
        // pixel size. For example, with ascent plus descent of 1.15 em, an 8 pt label gives a 9.2
        // pt box, and 9.2 / 1.15 = 8 pt.
        const double emsTall = (metrics.ascent() + metrics.descent()) / reference.pixelSize();
        const double printedPt = boxPt.height() / emsTall;
        QVERIFY2(std::abs(printedPt - label.font.pointSize) <= kSizeTolerancePt,
                 qPrintable(QStringLiteral("%1 printed at %2 pt").arg(label.name).arg(printedPt, 0, 'f', 4)));
        // Poppler's box is in points from the page's top-left corner. This comparison therefore
        // holds only while boxMm is also measured from the page corner, margins included.
        QVERIFY2(std::abs(boxPt.left() / kPointsPerMm - label.boxMm.left()) <= kPositionToleranceMm,
                 qPrintable(QStringLiteral("%1 starts at %2 mm").arg(label.name).arg(boxPt.left() / kPointsPerMm, 0, 'f', 4)));
        // The top of poppler's box is the top of the ascent, so the label's ascent must start
        // exactly at its box's top.
        QVERIFY2(std::abs(boxPt.top() / kPointsPerMm - label.boxMm.top()) <= kPositionToleranceMm,
                 qPrintable(QStringLiteral("%1 tops at %2 mm").arg(label.name).arg(boxPt.top() / kPointsPerMm, 0, 'f', 4)));
        // The printed width is the width the layout measured, so lines break alike everywhere.
        QVERIFY2(std::abs(boxPt.width() / kPointsPerMm - m_measurer.widthMm(label.name, label.font)) <= kPositionToleranceMm,
                 qPrintable(QStringLiteral("%1 is %2 mm wide").arg(label.name).arg(boxPt.width() / kPointsPerMm, 0, 'f', 4)));
    }
}

// Align is stored as an int in the table and cast back in the test.
void TestOutputs::alignedLinesStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("memo");
    QTest::newRow("left-aligned-starts-at-the-box-left") << int(Align::Left) << "Curral" << false;
    QTest::newRow("right-aligned-ends-at-the-box-right") << int(Align::Right) << "12345" << false;
    // An accented, hyphenated name checks that non-ASCII glyphs are measured and placed like the
    // rest.
    QTest::newRow("centred-sits-in-the-middle") << int(Align::Centre) << "Rondonópolis-MT" << false;
    // This 45-character text at 7 pt cannot fit across a 32.808 mm memo box, so it wraps into
    // several lines that are each centred on their own.
    QTest::newRow("each-line-of-a-centred-memo-is-centred")
        << int(Align::Centre) << "Agropecuária Nova Esperança dos Campos Gerais" << true;
}

void TestOutputs::alignedLinesStandWhereTheLayoutPutsThem()
{
    QFETCH(int, align);
    QFETCH(QString, text);
    QFETCH(bool, memo);
    MemoryTable rows({QStringLiteral("TEXT")});
    rows.appendRow({text});
    auto report = std::make_unique<ReportDefinition>();
    report->page = PageSetup{297, 210, 6.35, 6.35, 6.35, 6.35};
    report->detail.dynamic = true;
    const ReportFont font{QStringLiteral("Arial"), 7, false, false};
    report->detail.elements = {
        memo ? Element::memo(QStringLiteral("text"), QStringLiteral("TEXT"), 46.567, 0.265, 32.808, 3.44, font, Align(align))
             : Element::dataField(QStringLiteral("text"), QStringLiteral("TEXT"), 151.607, 1.323, 30.054, 3.44, font,
                                  Align(align))};
    ComposedReport run(*report, ReportData{rows});
    run.composeAll();
    const PlacedItem *item = run.pages().front().firstNamed(QStringLiteral("text"));
    QVERIFY(item);
    // A memo must wrap and a data field must not. This makes the line-by-line check below cover
    // both cases.
    QCOMPARE(item->lines.size() > 1, memo);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("aligned.pdf"));
    PdfExport::write(run, path, QStringLiteral("aligned"), QStringLiteral("tests"));
    // The words are read here instead of through pdfWords, because its hash loses the order of the
    // words and merges repeated ones. Grouping words into lines needs both the order and the
    // repeats.
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression wordPattern(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Each printed line, from its first word's left to its last word's right, in mm.
    constexpr double kMmPerPoint = units::kMmPerInch / units::kPointsPerInch;
    // Each entry holds one printed line's left edge and right edge, in mm.
    QList<std::pair<double, double>> printed;
    double lineTop = -1;
    for (auto match = wordPattern.globalMatch(html); match.hasNext();) {
        const auto word = match.next();
        const double top = word.captured(2).toDouble();
        // A word starts a new line when its top differs from the previous word's top by more than
        // 0.5 pt. Words of one line share a font, so their tops agree closely.
        if (printed.isEmpty() || std::abs(top - lineTop) > 0.5)
            printed.append({word.captured(1).toDouble() * kMmPerPoint, 0});
        lineTop = top;
        // The right edge is overwritten by every word, so it ends at the xMax of the line's last
        // word.
        printed.last().second = word.captured(3).toDouble() * kMmPerPoint;
    }
    // One printed line for each line the composition made; otherwise the lines below would be
    // paired wrongly.
    QCOMPARE(printed.size(), item->lines.size());
    constexpr double kPositionToleranceMm = 0.001;
    for (int i = 0; i < printed.size(); ++i) {
        const auto [left, right] = printed.at(i);
        const QRectF &box = item->boxMm;
        // The span from the first word's left to the last word's right, spaces included, must
        // equal the width measured for the whole line.
        QVERIFY2(std::abs(right - left - m_measurer.widthMm(item->lines.at(i), font)) <= kPositionToleranceMm,
                 qPrintable(item->lines.at(i)));
        double expectedLeft = box.left();
        if (Align(align) == Align::Right)
            expectedLeft = box.right() - (right - left);
        else if (Align(align) == Align::Centre)
            expectedLeft = box.center().x() - (right - left) / 2;
        QVERIFY2(std::abs(left - expectedLeft) <= kPositionToleranceMm,
                 qPrintable(QStringLiteral("%1 starts at %2 mm, not %3").arg(item->lines.at(i)).arg(left).arg(expectedLeft)));
    }
}

void TestOutputs::outputFileRefusesPathsThatCannotBeAFile_data()
{
    QTest::addColumn<QString>("path"); // {dir}: a folder holding the folder "sub" and the FIFO "fifo"
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty-name") << QString() << "nenhum nome de arquivo foi informado";
    QTest::newRow("name-ending-in-a-slash") << "{dir}/new/" << "indica uma pasta";
    QTest::newRow("existing-folder") << "{dir}/sub" << "é uma pasta";
    QTest::newRow("folder-that-does-not-exist") << "{dir}/missing/report.pdf" << "não existe";
    QTest::newRow("fifo") << "{dir}/fifo" << "não é um arquivo comum";
    QTest::newRow("device") << "/dev/null" << "não é um arquivo comum";
    // The last two rows expect the system's own error wording rather than a program text.
    QTest::newRow("read-only-file-is-kept") << "{dir}/readonly.pdf" << "Permission denied";
    QTest::newRow("file-as-a-folder") << "{dir}/readonly.pdf/report.pdf" << "Not a directory";
}

void TestOutputs::outputFileRefusesPathsThatCannotBeAFile()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // A named pipe exists at the path but is not a regular file, and nothing ever opens it for
    // reading, so it is never touched by the write.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    const QString readOnly = dir.filePath(QStringLiteral("readonly.pdf"));
    writeFile(readOnly, "kept");
    QCOMPARE(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0); // refused for root as well
    // The temporary folder is only known at run time, so "{dir}" is replaced here and not in the
    // data function.
    path.replace(QLatin1String("{dir}"), dir.path());
    const QStringList before = entriesOf(dir.path());
    try {
        // The constructor must throw; QFAIL is reached only if it returned.
        OutputFile file(path);
        QFAIL("the path was taken");
    } catch (const OutputFileError &error) {
        QVERIFY2(error.reason().contains(reason), qPrintable(error.message()));
    }
    QCOMPARE(entriesOf(dir.path()), before); // nothing made, nothing removed
    // The read-only file keeps its contents whichever row ran.
    QCOMPARE(contentsOf(readOnly), QByteArray("kept"));
}

// A ".." after a symbolic link leads where the system takes it: to the parent of the
// link's target, not back to the folder that holds the link.
void TestOutputs::outputFileResolvesDotDotAfterALink()
{
    QTemporaryDir dir;
    // The layout is dir/a/b with dir/lnk pointing at a/b. Cleaning "lnk/../report.pdf" as text
    // would give dir/report.pdf, but the system resolves it to dir/a/report.pdf.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("a/b")), dir.filePath(QStringLiteral("lnk"))));
    // The expected path is made canonical because the temporary folder may itself lie under a
    // symbolic link, and checkTarget's result is compared as resolved.
    const QString real = QFileInfo(dir.path()).canonicalFilePath();
    QCOMPARE(OutputFile::checkTarget(dir.filePath(QStringLiteral("lnk/../report.pdf"))), real + QStringLiteral("/a/report.pdf"));
    {
        OutputFile file(dir.filePath(QStringLiteral("lnk/../report.pdf")));
        QCOMPARE(file.write("new"), qint64(3));
        file.commit();
    }
    QCOMPARE(contentsOf(dir.filePath(QStringLiteral("a/report.pdf"))), QByteArray("new"));
    // Nothing may appear where a textual clean-up of the path would have put the file.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("report.pdf"))));
}

void TestOutputs::outputFileReplacesOnlyWhenComplete_data()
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

void TestOutputs::outputFileReplacesOnlyWhenComplete()
{
    QFETCH(bool, existing);
    QFETCH(bool, throughLink);
    QFETCH(bool, commit);
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("report.pdf"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    if (existing) {
        writeFile(real, "old");
        // Mode 0640 is unlikely to match what a default umask gives a new file, so a kept mode can
        // be told apart from a fresh one.
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    }
    if (throughLink)
        QVERIFY(QFile::link(real, link));
    const QStringList before = entriesOf(dir.path());
    {
        OutputFile file(throughLink ? link : real);
        // write reports all 12 bytes, but they do not reach the destination until commit.
        QCOMPARE(file.write("new contents"), qint64(12));
        QCOMPARE(contentsOf(real), existing ? QByteArray("old") : QByteArray("<none>")); // not before the commit
        if (commit)
            file.commit();
    }
    QCOMPARE(contentsOf(real), commit ? QByteArray("new contents") : existing ? QByteArray("old") : QByteArray("<none>"));
    QStringList expected = before;
    // Only a new, committed file changes the listing. In every other case the same entries remain,
    // the link included, and no temporary file is left.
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
            // The umask can only be read by setting it, so it is set to 0 and put straight back. A
            // new file then has 0666 without the masked bits; a umask of 022 gives 0644.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            QCOMPARE(int(status.st_mode & 07777), int(0666 & ~mask));
        }
    }
}

// Written page by page while the later pages are composed on their own thread, the
// file holds every page, each word where the file of the finished run has it, and the
// progress told: pages composed while composition goes on, then pages written of all,
// ending on all of them.
void TestOutputs::pdfWrittenWhileComposingHasTheSamePages()
{
    QList<std::tuple<int, QString, int>> list;
    // Forty rows named lote1 to lote40 give distinct words, so every word of every page can be
    // matched by its text.
    for (int lot = 1; lot <= 40; ++lot)
        list.append({lot, QStringLiteral("lote%1").arg(lot), lot});
    const MemoryTable rows = rowsOf(list);
    auto report = smallReport();
    QTemporaryDir dir;
    const QString finishedPath = dir.filePath(QStringLiteral("finished.pdf"));
    const QString composingPath = dir.filePath(QStringLiteral("composing.pdf"));
    ComposedReport whole(*report, ReportData{rows});
    whole.composeAll();
    // More than three pages means writing overlaps composition for several pages instead of
    // finishing in one step.
    QVERIFY(whole.pageCount() > 3);
    PdfExport::write(whole, finishedPath, QStringLiteral("R01"), QStringLiteral("R01"));

    BackgroundComposition composing(*report, ReportData{rows});
    QList<QPair<QString, int>> told;
    PdfExport::Progress progress;
    progress.composed = [&](int pages) { told.append({QStringLiteral("composed"), pages}); };
    progress.written = [&](int pages, int total) {
        QCOMPARE(total, whole.pageCount());
        told.append({QStringLiteral("written"), pages});
    };
    // The same report as above, but composed on its own thread while the export writes the pages
    // as they arrive.
    PdfExport::write(composing, composingPath, QStringLiteral("R01"), QStringLiteral("R01"), nullptr, progress);

    const QString pages = QStringLiteral("Pages:           %1\n").arg(whole.pageCount());
    // pdfinfo pads the "Pages:" field with spaces; the count must equal the finished run's.
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {composingPath}).contains(QRegularExpression(pages)));
    const QHash<QString, PdfWord> expected = pdfWords(finishedPath);
    const QHash<QString, PdfWord> words = pdfWords(composingPath);
    QVERIFY(expected.contains(QStringLiteral("lote40")));
    // The same number of distinct words, each at exactly the box it has in the file of the
    // finished run.
    QCOMPARE(words.keys().size(), expected.keys().size());
    for (auto word = expected.cbegin(); word != expected.cend(); ++word) {
        QVERIFY2(words.contains(word.key()), qPrintable(word.key()));
        QCOMPARE(words.value(word.key()).boxPt, word.value().boxPt);
    }
    QVERIFY(!told.isEmpty());
    // The last report must be written pages equal to all pages.
    QCOMPARE(told.last(), qMakePair(QStringLiteral("written"), whole.pageCount()));
    bool writing = false;
    // Once a "written" report has appeared, no "composed" report may follow. For example, composed
    // 1, composed 2, written 1, written 2 passes, but written 1 followed by composed 3 fails.
    for (const auto &[what, count] : told) {
        QVERIFY2(what == QStringLiteral("written") || !writing, "pages composed told after pages written");
        writing = writing || what == QStringLiteral("written");
        QVERIFY(count >= 1 && count <= whole.pageCount());
    }
}

// When composition fails on its thread, the export fails with its message and the file
// there keeps what it held, with no temporary file left beside it.
void TestOutputs::pdfOfAFailingCompositionKeepsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    writeFile(path, "old");
    auto report = smallReport();
    report->pageHeader.heightMm = 50;
    report->pageFooter.heightMm = 40; // with the margins, nothing is left for the body
    BackgroundComposition composing(*report, ReportData{rowsOf({{1, QStringLiteral("a"), 1}})});
    // The failure surfaces as the composition's EngineError, not as an OutputFileError.
    QVERIFY_THROWS_EXCEPTION(EngineError, PdfExport::write(composing, path, QStringLiteral("R01"), QStringLiteral("R01")));
    QCOMPARE(contentsOf(path), QByteArray("old"));
    // Only the original file remains; the export's temporary file is gone.
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("report.pdf")});
}

void TestOutputs::writersOnAFullDiskKeepTheFile_data()
{
    QTest::addColumn<bool>("printer"); // a printer's print-to-file rather than the PDF export
    QTest::newRow("pdf-export") << false;
    QTest::newRow("printer-print-to-file") << true;
}

void TestOutputs::writersOnAFullDiskKeepTheFile()
{
    QFETCH(bool, printer);
    testsupport::SmallDisk disk;
    // The test is skipped, with the disk's own reason, when the small file system cannot be
    // mounted.
    if (!disk.mounted())
        QSKIP(qPrintable(disk.reason()));
    const QString path = disk.filePath(QStringLiteral("report.pdf"));
    writeFile(path, "old");
    disk.fill(8192); // far less than the pages of 800 lots need
    QList<std::tuple<int, QString, int>> list;
    // 800 rows make enough pages that the PDF cannot fit in the space left on the disk.
    for (int lot = 1; lot <= 800; ++lot)
        list.append({lot, QStringLiteral("lote"), 1});
    const MemoryTable rows = rowsOf(list);
    auto report = smallReport();
    ComposedReport run(*report, ReportData{rows});
    run.composeAll();
    try {
        if (printer) {
            QPrinter device(QPrinter::HighResolution);
            device.setOutputFormat(QPrinter::PdfFormat);
            device.setOutputFileName(path);
            // The return value is not needed; only the exception from the full disk matters.
            PrintJob::print(run, device);
        } else {
            PdfExport::write(run, path, QStringLiteral("R01"), QStringLiteral("R01"));
        }
        QFAIL("the full disk went unnoticed");
    } catch (const OutputFileError &error) {
        // The reason is the system's text for a full device, and the message must name the file.
        QCOMPARE(error.reason(), QStringLiteral("No space left on device"));
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
    }
    QCOMPARE(contentsOf(path), QByteArray("old"));
    // Only the filler and the original file remain; the temporary file is gone.
    QCOMPARE(entriesOf(disk.path()), QStringList({QStringLiteral("filler"), QStringLiteral("report.pdf")}));
}

void TestOutputs::signalRemovesTheTemporaryFile_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("fileSizeLimit"); // the write itself passes the limit (ulimit -f) rather than a kill
    QTest::newRow("sigterm") << SIGTERM << false;
    QTest::newRow("sigint") << SIGINT << false;
    QTest::newRow("sighup") << SIGHUP << false;
    QTest::newRow("sigquit") << SIGQUIT << false;
    QTest::newRow("sigusr1") << SIGUSR1 << false;
    QTest::newRow("sigusr2") << SIGUSR2 << false;
    QTest::newRow("sigalrm") << SIGALRM << false;
    QTest::newRow("sigpipe") << SIGPIPE << false;
    QTest::newRow("sigvtalrm") << SIGVTALRM << false;
    QTest::newRow("first-real-time-signal") << int(SIGRTMIN) << false;
    QTest::newRow("sigxfsz-sent") << SIGXFSZ << false;
    // In this row no signal is sent: the kernel raises SIGXFSZ when a write crosses the file size
    // limit.
    QTest::newRow("sigxfsz-past-the-file-size-limit") << SIGXFSZ << true;
}

// A child process stops in the middle of writing; the signal then ends it.
void TestOutputs::signalRemovesTheTemporaryFile()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, fileSizeLimit);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    writeFile(path, "old");
    // The child writes and is ended by the signal, while the parent only watches. The child
    // therefore uses plain system calls and leaves through _exit.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore); // SIGQUIT and SIGXFSZ would dump one
        // The signal's action as a program starts with it: the test process may ignore
        // some (SIGPIPE, once a process has been started), and ignored ones stay so.
        ::signal(signalNumber, SIG_DFL);
        // The signal handling is set up before the file is opened, so the temporary file exists
        // only while it is in force.
        OutputFile::removeTemporariesOnSignals();
        try {
            OutputFile file(path);
            // 200000 bytes put data in the temporary file before the stop.
            file.write(QByteArray(200000, 'x'));
            ::raise(SIGSTOP);
            if (fileSizeLimit) {
                // The limit is 4096 bytes, but the file already holds 200000, so the next write
                // crosses it and the kernel sends SIGXFSZ.
                const struct rlimit limit = {4096, 4096};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                file.write(QByteArray(200000, 'y')); // past the limit: SIGXFSZ
            }
            // Reached only if the signal did not end the process; the parent's check of the exit
            // status then fails.
            file.commit();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    // WUNTRACED makes waitpid return when the child stops, not only when it ends.
    QCOMPARE(::waitpid(child, &status, WUNTRACED), child);
    QVERIFY(WIFSTOPPED(status));
    QCOMPARE(entriesOf(dir.path()).size(), 2); // the destination and the temporary file
    // A signal sent to a stopped process stays pending. It is sent before SIGCONT, so it arrives
    // as soon as the child resumes and before commit can run.
    if (!fileSizeLimit)
        ::kill(child, signalNumber);
    ::kill(child, SIGCONT);
    QCOMPARE(::waitpid(child, &status, 0), child);
    // The child must die by that very signal. Removing the temporary file is therefore not enough:
    // the process has to end with the signal's default action afterwards.
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber, qPrintable(QString::number(status)));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("report.pdf")});
    // The destination keeps its old contents, since commit never ran.
    QCOMPARE(contentsOf(path), QByteArray("old"));
}

QTEST_MAIN(TestOutputs)
#include "tst_outputs.moc"
