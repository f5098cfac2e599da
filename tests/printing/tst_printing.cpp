// The print job on a printer whose output is a PDF file: the range and the copies the
// printer asks for, read back with poppler, and a range outside the report refused.
#include "engine/composedreport.h"
#include "engine/engineerror.h"
#include "engine/memorytable.h"
#include "engine/reportdata.h"
#include "printing/printjob.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "smallreport.h"
#include "support/patience.h"

#include <memory>

using namespace engine;
using enginefixture::rowsOf;
using enginefixture::smallReport;
using printing::PrintJob;

namespace {

// Returns pdfinfo's standard output for path, or an empty string when the tool does not finish in
// the wait time or exits nonzero, so the later checks fail and print that empty text.
QString pdfInfo(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(testsupport::ProcessWaitMs) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A printer whose output is a PDF file at path, at the resolution a print dialog gives.
std::unique_ptr<QPrinter> printerToFile(const QString &path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void printJobHonoursRangeAndCopies_data();
    void printJobHonoursRangeAndCopies();
    void printJobRefusesARangeOutsideTheReport();
};

// fromPage 0 means no range is set. sheets is the pages expected in the file when the job writes
// every copy itself; a range of 3 to 9 on the four-page report keeps pages 3 and 4, so 2.
void TestPrinting::printJobHonoursRangeAndCopies_data()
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

void TestPrinting::printJobHonoursRangeAndCopies()
{
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(int, copies);
    QFETCH(int, sheets);
    QList<std::tuple<int, QString, int>> list;
    // Twenty one-row lots are enough for smallReport to compose four pages, which is checked
    // before any printing.
    for (int lot = 1; lot <= 20; ++lot)
        list.append({lot, QStringLiteral("lote"), 1});
    const MemoryTable rows = rowsOf(list);
    auto report = smallReport();
    ComposedReport run(*report, ReportData{rows});
    run.composeAll();
    QCOMPARE(run.pageCount(), 4);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    const std::unique_ptr<QPrinter> pdfPrinter = printerToFile(path);
    QPrinter &printer = *pdfPrinter;
    // Only a positive fromPage switches the printer to a page range; otherwise it prints all
    // pages.
    if (fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(fromPage, toPage);
    }
    printer.setCopyCount(copies);
    const int sent = PrintJob::print(run, printer);
    // When the printer makes copies itself, the job sends each page once, so two copies of page 4
    // give 2/2 = 1 sent page; otherwise it sends both.
    const int expectedSent = printer.supportsMultipleCopies() ? sheets / copies : sheets;
    QCOMPARE(sent, expectedSent);
    QCOMPARE(printer.docName(), QStringLiteral("Report"));
    const QString info = pdfInfo(path);
    // pdfinfo's page count must equal the count the job returns, and the title must carry the
    // document name the job set.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(expectedSent))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Report\\n"))), qPrintable(info));
}

// A range that holds no page of the report prints nothing and says so; the file
// named on the printer is not touched.
void TestPrinting::printJobRefusesARangeOutsideTheReport()
{
    // One row composes one page, so the range 2 to 3 holds none of it.
    const MemoryTable rows = rowsOf({{1, QStringLiteral("lote"), 1}});
    auto report = smallReport();
    ComposedReport run(*report, ReportData{rows});
    run.composeAll();
    QCOMPARE(run.pageCount(), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    const std::unique_ptr<QPrinter> pdfPrinter = printerToFile(path);
    QPrinter &printer = *pdfPrinter;
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    QVERIFY_THROWS_EXCEPTION(EngineError, PrintJob::print(run, printer));
    // The refusal must come before any output: no file at the path and nothing else, hidden files
    // included, left in the folder.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
