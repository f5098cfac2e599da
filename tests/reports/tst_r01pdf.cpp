// End to end: a small R01 report written to PDF and read back with poppler's tools.
#include "sampleday.h"

#include "engine/composedreport.h"
#include "outputs/pdfexport.h"
#include "engine/units.h"
#include "reports/r01/monitoringreport.h"
#include "support/patience.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using engine::units::kPointsPerMm;

// Starts the program and waits up to ProcessWaitMs. On a timeout or a nonzero exit it returns
// "FAILED: " plus standard error. That text then fails the callers' pattern checks and is printed
// in their messages.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(testsupport::ProcessWaitMs) || process.exitCode() != 0)
        return QStringLiteral("FAILED: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One word box from pdftotext -bbox. Pages count from 1, and coordinates are in points. The checks
// below treat a larger y as lower on the page.
struct Word
{
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // pt
    QString text;
};

// Reads the -bbox output line by line, and each "<page " line advances the page count before that
// page's words. The text is captured as it stands up to the next '<', so entities stay escaped. If
// the tool fails, no line matches and the list is empty.
QList<Word> words(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<Word> found;
    int page = 0;
    static const QRegularExpression wordPattern(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QString &line : html.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const auto match = wordPattern.match(line);
        if (match.hasMatch())
            found.append({page, match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(),
                          match.captured(4).toDouble(), match.captured(5)});
    }
    return found;
}

// Returns the first word whose text matches exactly, or null. The pointer aims into the list, so
// it is only valid while that list is alive and unchanged.
const Word *findWord(const QList<Word> &list, const QString &text)
{
    for (const Word &word : list)
        if (word.text == text)
            return &word;
    return nullptr;
}

} // namespace

class TestR01Pdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pdfIsA4LandscapeWithEmbeddedSubsetFonts();
    void titleAndGrandTotalStandWhereTheLayoutPutsThem();

private:
    // Holds the generated PDF for every test function. initTestCase fills the members below before
    // any of them runs.
    QTemporaryDir m_dir;
    QString m_pdf;
    int m_pageCount = 0;
    int m_grandTotal = 0;
};

void TestR01Pdf::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SampleDay day;
    for (int lot = 1; lot <= 22; ++lot) {
        // Counts both figures of both entries, as given to addLot. For lot 4 that is 4 + 2 + 1 + 1
        // = 8. Over lots 1 to 22 it sums to 253 + 66 + 22 = 341.
        m_grandTotal += lot + 2 + 1 + lot % 3;
        day.addLot(lot, {{lot, 2, QStringLiteral("BOI")}, {1, lot % 3, QStringLiteral("VACA")}},
                   {{QStringLiteral("QTDE_MOTIVO_NC"), lot % 4 == 0 ? QStringLiteral("2-CONTUSAO,1-FRATURA") : QString()}});
    }
    day.addDestination(QStringLiteral("BOI"), QStringLiteral("Boi Europa"), 1);
    day.addDestination(QStringLiteral("VACA"), QStringLiteral("Vaca Lista Geral"), 36);
    day.addReason(QStringLiteral("1"), QStringLiteral("Fratura"), 5);
    const r01::MonitoringReport report;
    auto composed = report.createRun(day.data(true));
    // Composes every page before pageCount is read, so the count matches what the export writes.
    composed->composeAll();
    m_pageCount = composed->pageCount();
    m_pdf = m_dir.filePath(QStringLiteral("r01.pdf"));
    outputs::PdfExport::write(*composed, m_pdf, QStringLiteral("R01 - Monitoramento Diário de Animais"),
                             QStringLiteral("R01"));
    QVERIFY(QFileInfo(m_pdf).size() > 0);
    // R01_KEEP_OUTPUT names a folder that keeps the file for a person to look at.
    const QString keep = qEnvironmentVariable("R01_KEEP_OUTPUT");
    if (!keep.isEmpty()) {
        // QFile::copy will not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(QDir(keep).filePath(QStringLiteral("r01.pdf")));
        QVERIFY(QFile::copy(m_pdf, QDir(keep).filePath(QStringLiteral("r01.pdf"))));
    }
}

void TestR01Pdf::pdfIsA4LandscapeWithEmbeddedSubsetFonts()
{
    const QString info = run(QStringLiteral("pdfinfo"), {m_pdf});
    // Width 841 or 842 by height 595 points is A4 with the long side across. Decimals are allowed
    // for rounding.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));
    // The trailing line end keeps a count of 2 from matching a "Pages: 21" line.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(m_pageCount))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Encrypted:\\s+no"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+R01 - Monitoramento Diário de Animais\\n"))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+R01\\n"))), qPrintable(info));
    QVERIFY(m_pageCount >= 2);

    const QStringList fontLines = run(QStringLiteral("pdffonts"), {m_pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(fontLines.size() > 2);
    QStringList names;
    // Skips the two header lines: the column titles and the dashes.
    for (const QString &line : fontLines.mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        // name type encoding emb sub uni object ID: emb is the 5th column from the end.
        QVERIFY2(columns.size() >= 7, qPrintable(line));
        // Counts from the end because the type column can hold spaces. The object reference is two
        // numbers, which puts emb fifth from the end.
        QCOMPARE(columns.at(columns.size() - 5), QStringLiteral("yes"));
        names << columns.first();
    }
    // The faces are embedded as subsets: Qt does not tag subset names (pdffonts shows
    // "sub no"), so the size tells: the whole file is smaller than the regular face alone.
    const QFileInfo regularFace(QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"));
    // The size check only runs where that face is installed.
    if (regularFace.exists())
        QVERIFY2(QFileInfo(m_pdf).size() < regularFace.size(), qPrintable(QString::number(QFileInfo(m_pdf).size())));
    const QString all = names.join(QLatin1Char(' '));
    QVERIFY2(all.contains(QStringLiteral("LiberationSans-Bold")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("LiberationSans")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("DejaVuSans")), qPrintable(all)); // "VERDALIS Software" in Verdana
}

void TestR01Pdf::titleAndGrandTotalStandWhereTheLayoutPutsThem()
{
    const QList<Word> list = words(m_pdf);
    QVERIFY(!list.isEmpty());
    // The title ends at the right edge of its box: 6.35 + 107.421 + 175.155 mm.
    const Word *title = findWord(list, QStringLiteral("Curral"));
    const Word *monitoring = findWord(list, QStringLiteral("Monitoramento"));
    QVERIFY(monitoring && title);
    QCOMPARE(monitoring->page, 1);
    Word last;
    // Keeps the last word on page 1 that lies within 1 pt of the title's top, which is the end of
    // the title line in output order.
    for (const Word &word : list)
        if (word.page == 1 && std::abs(word.yMin - monitoring->yMin) < 1.0)
            last = word;
    QCOMPARE(last.text, QStringLiteral("Curral"));
    // The title's right edge must be 288.926 mm converted to points, to within 1.5 pt.
    QVERIFY2(std::abs(last.xMax - (6.35 + 107.421 + 175.155) * kPointsPerMm) < 1.5, qPrintable(QString::number(last.xMax)));
    // The title must sit in the band from 17.992 mm down to 23.813 mm, with a 1.5 pt margin on
    // each side.
    QVERIFY(monitoring->yMin > (6.35 + 11.642) * kPointsPerMm - 1.5);
    QVERIFY(monitoring->yMax < (6.35 + 11.642 + 5.821) * kPointsPerMm + 1.5);

    // "Total Geral" ends at 146.812 mm, on the grand-total row; the legends follow it,
    // on its page or on the next ones.
    const Word *geral = findWord(list, QStringLiteral("Geral"));
    QVERIFY(geral);
    // The total row comes after the first page and no later than the last one.
    QVERIFY(geral->page >= 2 && geral->page <= m_pageCount);
    QVERIFY2(std::abs(geral->xMax - (6.35 + 146.812) * kPointsPerMm) < 1.5, qPrintable(QString::number(geral->xMax)));
    const Word *grandTotal = nullptr;
    // Looks for the number 341 on the same page as "Geral", within 2 pt of its top. If there are
    // several, the last one wins.
    for (const Word &word : list)
        if (word.page == geral->page && word.text == QString::number(m_grandTotal) && std::abs(word.yMin - geral->yMin) < 2.0)
            grandTotal = &word;
    QVERIFY2(grandTotal, "the grand total of heads stands on the same row");
    // The total's right edge is expected at 190.501 mm.
    QVERIFY(std::abs(grandTotal->xMax - (6.35 + 175.684 + 8.467) * kPointsPerMm) < 1.5);

    const Word *legend = findWord(list, QStringLiteral("Habilitações"));
    QVERIFY(legend);
    // The legend must follow the total row: on a later page, or lower down on the same page.
    QVERIFY(legend->page > geral->page || (legend->page == geral->page && legend->yMin > geral->yMax));
}

QTEST_MAIN(TestR01Pdf)
#include "tst_r01pdf.moc"
