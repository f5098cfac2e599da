// The R01 page list, checked in millimetres on small days built in memory.
#include "sampleday.h"

#include "engine/composedreport.h"
#include "engine/pageimage.h"
#include "engine/textmeasurer.h"
#include "engine/units.h"
#include "reports/r01/layout.h"
#include "reports/r01/monitoringreport.h"

#include <QLocale>
#include <QtTest>

namespace {

// Left page margin in millimetres. Every expected x position below is this margin plus an offset,
// and the body and footer tops include it too.
constexpr double kMarginMm = 6.35;
// Top of the first body row on every page: 6.35 + 52.652 = 59.002 mm.
constexpr double kBodyTopMm = kMarginMm + 52.652;
// Top of the page footer: 6.35 + 197.3 - 4.233 = 199.417 mm. Rows, lot footers and legends must
// end at or above it, so the body between the two tops holds 140.415 mm.
constexpr double kFooterTopMm = kMarginMm + 197.3 - 4.233;
// A row whose texts all fit on one line is 3.705 mm tall. Adding a lot footer gives 8.468 mm per
// one-row lot, the figure the page-break cases are built on.
constexpr double kOneLineRowMm = 0.265 + 3.44; // memos of columns 4 to 6 start 0.265 lower
// Height of the band that closes each lot, checked against the ppShape6 box.
constexpr double kLotFooterMm = 4.763;
// Two positions count as equal when they differ by at most this much, so small rounding in the
// layout arithmetic does not fail a check.
constexpr double kToleranceMm = 0.01;

// The thirteen line elements that tallTextMakesRowTaller expects to start at a row's top and end
// at its bottom. They are compared after sorting, so their order here does not matter.
const QStringList kColumnLines = {
    QStringLiteral("ppLine2"),  QStringLiteral("ppLine3"),  QStringLiteral("ppLine4"),  QStringLiteral("ppLine5"),
    QStringLiteral("ppLine20"), QStringLiteral("ppLine7"),  QStringLiteral("ppLine21"), QStringLiteral("ppLine22"),
    QStringLiteral("ppLine9"),  QStringLiteral("ppLine11"), QStringLiteral("ppLine13"), QStringLiteral("ppLine10"),
    QStringLiteral("ppLine8")};

// Every millimetre comparison in the tests goes through this. The test is inclusive, so a
// difference of exactly 0.01 mm still passes.
bool near(double a, double b)
{
    return std::abs(a - b) <= kToleranceMm;
}

// One occurrence of a named item, together with the page it was found on.
struct Placed
{
    int page = 0; // 1-based
    // Points into the composed page list, so it stays valid only while the Run that owns those
    // pages lives.
    const engine::PlacedItem *item = nullptr;
};

// Walks the pages first to last, and within a page in the order itemsNamed returns the items.
// Index i of the result is therefore the i-th occurrence across the run, which lets the tests pair
// the i-th footer or sum with the i-th lot.
std::vector<Placed> allNamed(const engine::PageList &pages, const QString &name)
{
    std::vector<Placed> found;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const engine::PlacedItem *item : pages[p].itemsNamed(name))
            found.push_back({int(p) + 1, item});
    return found;
}

// One row of the report: the left closing line spans it exactly.
std::vector<Placed> rowsOf(const engine::PageList &pages)
{
    return allNamed(pages, QStringLiteral("ppLine4"));
}

// Lots described as "m+f,m+f;m+f": lots separated by ';', rows by ','.
void addLots(SampleDay &day, const QString &description)
{
    // Lot numbers start at 1 and grow by one for each ';' part of the description.
    int sequence = 1;
    // For example, "10+5,3+0;7+2" gives lot 1 with rows (10, 5) and (3, 0), and lot 2 with a
    // single row (7, 2).
    for (const QString &lot : description.split(QLatin1Char(';'))) {
        QList<SampleDay::Heads> heads;
        for (const QString &row : lot.split(QLatin1Char(','))) {
            // Each row part must contain two counts joined by '+', since both counts.at(0) and
            // counts.at(1) are read. Text that is not a number converts to 0 through toInt.
            const QStringList counts = row.split(QLatin1Char('+'));
            // Every row built this way carries "BOI" as its third value.
            heads.append({counts.at(0).toInt(), counts.at(1).toInt(), QStringLiteral("BOI")});
        }
        day.addLot(sequence++, heads);
    }
}

// Adds lots 1 to count, each with one row whose first count equals the lot number and whose second
// count is 1. A count of 0 adds nothing.
void addSingleRowLots(SampleDay &day, int count)
{
    for (int lot = 1; lot <= count; ++lot)
        day.addLot(lot, {{lot, 1, QStringLiteral("BOI")}});
}

// Composes the whole report for a sample day as soon as the Run is constructed, so each test only
// reads finished pages.
struct Run
{
    // The emission flag goes to day.data. The emission test expects it to decide whether ppLabel3
    // and ppSystemVariable1 print.
    explicit Run(const SampleDay &day, bool emission = false)
    {
        // report is declared before composed, so it is constructed before this body runs and
        // destroyed only after composed.
        composed = report.createRun(day.data(emission));
        // Every page is composed here, before pages() can be read.
        composed->composeAll();
    }
    const engine::PageList &pages() const { return composed->pages(); }

    r01::MonitoringReport report;
    std::unique_ptr<engine::ComposedReport> composed;
};

} // namespace

// Qt Test suite. Each slot that has a _data twin runs once per row of that table, with the values
// fetched by column name.
class TestR01Layout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lotFooterShowsItsSums_data();
    void lotFooterShowsItsSums();
    void grandTotalsEqualSumOfLotSums();
    void tallTextMakesRowTaller_data();
    void tallTextMakesRowTaller();
    void lotPlacementAcrossPages_data();
    void lotPlacementAcrossPages();
    void emissionFlagShowsOrHidesOnlyTheEmission_data();
    void emissionFlagShowsOrHidesOnlyTheEmission();
    void inspectionTextGrowsLeft_data();
    void inspectionTextGrowsLeft();
    void lastPageNumberEqualsPageCount();
    void legendPlacement_data();
    void legendPlacement();
    void noDataGivesTheHeaderAndTheNotice();
    void logoAndLegendsComeFromTheRunAndPaintingComposesNothing();
    void everyPrintedValueHasAHeading();
    void cutTextGoesByItsPrintedHeading_data();
    void cutTextGoesByItsPrintedHeading();

private:
    // Measures text the way the tests expect the layout to measure it, so widths, wrapped lines
    // and row heights can be recomputed independently.
    engine::TextMeasurer m_measurer;
    // Font used to measure row texts and row line heights in the checks.
    const engine::ReportFont m_rowFont{QStringLiteral("Arial"), 7, false, false};
};

// Qt Test runs this before any test function. A failure here stops the remaining tests.
void TestR01Layout::initTestCase()
{
    // Sets the default locale for every report composed afterwards. The dates in the no-data test
    // are expected as day/month/year, for example 13/12/2026.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Arial 7 through Liberation Sans: ascent plus descent is 1.117 em.
    QVERIFY(near(m_measurer.lineHeightMm(m_rowFont), engine::units::pointsToMm(7) * 1.117));
}

// Each row gives a lot description for addLots and, for each lot, its footer as "male female
// total".
void TestR01Layout::lotFooterShowsItsSums_data()
{
    QTest::addColumn<QString>("lots");
    QTest::addColumn<QStringList>("footerSums"); // "male female total" per lot
    QTest::newRow("lot-of-one-row-sums-its-row") << "10+5" << QStringList{"10 5 15"};
    // Males 10 + 3 + 0 = 13, females 5 + 0 + 7 = 12, total 25.
    QTest::newRow("lot-of-three-rows") << "10+5,3+0,0+7" << QStringList{"13 12 25"};
    // The third lot, 0+2 and 4+4, must show 4, 6 and 10. Its sums must not include the rows of the
    // first two lots.
    QTest::newRow("sums-restart-after-each-lot") << "10+5;3+1;0+2,4+4" << QStringList{"10 5 15", "3 1 4", "4 6 10"};
}

void TestR01Layout::lotFooterShowsItsSums()
{
    QFETCH(QString, lots);
    QFETCH(QStringList, footerSums);
    SampleDay day;
    addLots(day, lots);
    Run run(day);

    // ppShape6 is read as the footer box and ppDBCalc3 to ppDBCalc5 as its male, female and total
    // sums, one of each per lot, in lot order.
    const auto footers = allNamed(run.pages(), QStringLiteral("ppShape6"));
    const auto males = allNamed(run.pages(), QStringLiteral("ppDBCalc3"));
    const auto females = allNamed(run.pages(), QStringLiteral("ppDBCalc4"));
    const auto totals = allNamed(run.pages(), QStringLiteral("ppDBCalc5"));
    QCOMPARE(int(footers.size()), footerSums.size());
    QCOMPARE(int(totals.size()), footerSums.size());
    // One ppLine4 per sample row, so this count catches a dropped or duplicated row.
    const auto rows = rowsOf(run.pages());
    QCOMPARE(int(rows.size()), day.rows.rowCount());
    // Index into rows of the current lot's last row. It starts at -1 so that adding the first
    // lot's row count lands on that lot's last row.
    int lastRowOfLot = -1;
    for (int lot = 0; lot < footerSums.size(); ++lot) {
        // Each sum's lines are joined with nothing, so a value split over several lines still
        // compares as one number.
        const QString printed = males[lot].item->lines.join(QString()) + QLatin1Char(' ')
                                + females[lot].item->lines.join(QString()) + QLatin1Char(' ')
                                + totals[lot].item->lines.join(QString());
        QCOMPARE(printed, footerSums.at(lot));
        // The footer follows the lot's last row directly, full width, 4.763 mm tall.
        lastRowOfLot += lots.split(QLatin1Char(';')).at(lot).split(QLatin1Char(',')).size();
        const QRectF box = footers[lot].item->boxMm;
        QVERIFY(near(box.top(), rows[lastRowOfLot].item->boxMm.bottom()));
        QVERIFY(near(box.left(), kMarginMm));
        // The footer spans 284.3 mm starting at the left margin.
        QVERIFY(near(box.width(), 284.3));
        QVERIFY(near(box.height(), kLotFooterMm));
        // The sums sit under columns 7 to 9, right-aligned in their boxes.
        QVERIFY(near(totals[lot].item->boxMm.left(), kMarginMm + 175.684));
        // The sums sit 1.323 mm below the top of their footer box.
        QVERIFY(near(totals[lot].item->boxMm.top(), box.top() + 1.323));
    }
}

void TestR01Layout::grandTotalsEqualSumOfLotSums()
{
    SampleDay day;
    // Over all lots: males 10+3+7+0+1+4+12 = 37, females 5+0+2+9+1+0+12 = 29, total 66.
    addLots(day, QStringLiteral("10+5,3+0;7+2;0+9,1+1,4+0;12+12"));
    // A count of 0 adds no lot, so the grand totals come only from the four lots above.
    addSingleRowLots(day, 0);
    Run run(day);

    // Lot sums and grand totals are paired index by index: male, female and total.
    const QStringList lotFields = {QStringLiteral("ppDBCalc3"), QStringLiteral("ppDBCalc4"), QStringLiteral("ppDBCalc5")};
    const QStringList grandFields = {QStringLiteral("ppDBCalc1"), QStringLiteral("ppDBCalc2"), QStringLiteral("ppDBCalc10")};
    for (int column = 0; column < 3; ++column) {
        int sumOfLots = 0;
        for (const Placed &lotSum : allNamed(run.pages(), lotFields.at(column)))
            sumOfLots += lotSum.item->lines.join(QString()).toInt();
        const auto grand = allNamed(run.pages(), grandFields.at(column));
        // The grand total prints exactly once in the whole run, whatever the page count.
        QCOMPARE(int(grand.size()), 1);
        QCOMPARE(grand.front().item->lines.join(QString()).toInt(), sumOfLots);
    }
    // Checks the absolute value 66 as well, so the test cannot pass with zero on both sides.
    QCOMPARE(allNamed(run.pages(), QStringLiteral("ppDBCalc10")).front().item->lines.join(QString()), QStringLiteral("66"));
    const auto label = allNamed(run.pages(), QStringLiteral("ppLabel14"));
    QCOMPARE(label.front().item->lines, QStringList{QStringLiteral("Total Geral")});
    // The "Total Geral" label ends 146.812 mm right of the margin.
    QVERIFY(near(label.front().item->boxMm.right(), kMarginMm + 146.812));
}

void TestR01Layout::tallTextMakesRowTaller_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("memo");
    // Joining the printed lines with this string must give back the original text exactly, so
    // wrapping may drop only this separator.
    QTest::addColumn<QString>("joiner"); // what the broken lines were split at
    QTest::addColumn<int>("minimumLines");

    // Five ranges separated by spaces, too long for one line of the GTA memo.
    QTest::newRow("multi-line-guides-make-row-taller")
        << "GTA" << "123456-123460 123470-123480 123490-123499 124000-124010 124020" << "ppDBMemo1" << " " << 2;
    QTest::newRow("multi-line-pens-make-row-taller") << "CURRAL" << "12 13 14 15 16" << "ppDBMemo2" << " " << 2;
    QTest::newRow("long-owner-name-wraps-below-its-offset")
        << "PECUARISTA" << "Agropecuária Nova Esperança dos Campos Gerais e Participações" << "ppDBMemo5" << " " << 2;
    // The text has no blanks. With an empty joiner, the lines must still rebuild it character for
    // character after breaking anywhere.
    QTest::newRow("non-conformity-without-blanks-breaks-at-any-character")
        << "QTDE_MOTIVO_NC" << "3-ANOMALIA,2-CONTUSAO,1-FRATURA,5-SEMGTA,4-HEMATOMA,7-LESAO" << "ppDBMemo3" << "" << 2;
    // Two newlines leave an empty middle line, so the memo must print three lines that rebuild the
    // text when joined with "\n".
    QTest::newRow("empty-line-inside-a-memo-prints-as-empty-line")
        << "QTDE_MOTIVO_NC" << "2 - CONTUSAO\n\n1 - FRATURA" << "ppDBMemo3" << "\n" << 3;
}

void TestR01Layout::tallTextMakesRowTaller()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, memo);
    QFETCH(QString, joiner);
    QFETCH(int, minimumLines);

    SampleDay day;
    // One lot of two rows. Only the first row gets the long text, so the second row stays one line
    // tall.
    day.addLot(1, {{10, 0}, {0, 5}}, {{field, text}});
    Run run(day);

    const auto memos = allNamed(run.pages(), memo);
    QCOMPARE(int(memos.size()), 1);
    const engine::PlacedItem &printed = *memos.front().item;
    // On failure, the message shows the printed lines separated by '|'.
    QVERIFY2(printed.lines.size() >= minimumLines, qPrintable(printed.lines.join(QLatin1Char('|'))));
    QCOMPARE(printed.lines.join(joiner), text);
    // Each wrapped line must fit its box width, with 1e-6 mm allowed for floating-point error.
    for (const QString &line : printed.lines)
        QVERIFY2(m_measurer.widthMm(line, m_rowFont) <= printed.boxMm.width() + 1e-6, qPrintable(line));

    const auto rows = rowsOf(run.pages());
    QCOMPARE(int(rows.size()), 2);
    const double rowTop = rows[0].item->boxMm.top();
    const double rowBottom = rows[0].item->boxMm.bottom();
    // The first row starts right under the page header.
    QVERIFY(near(rowTop, kBodyTopMm));
    // Offset of the memo inside its row, for example 0.265 mm for columns 4 to 6.
    const double memoTop = printed.boxMm.top() - rowTop;
    // Row height equals the memo offset plus lines times line height. At offset 0.265 mm with two
    // lines of about 2.758 mm each, the row is about 5.782 mm.
    QVERIFY(near(rowBottom - rowTop, memoTop + printed.lines.size() * m_measurer.lineHeightMm(m_rowFont)));
    // The row must have grown more than 1 mm past the one-line height, so a merely rounded height
    // cannot pass.
    QVERIFY(rowBottom - rowTop > kOneLineRowMm + 1.0);

    // The lines of the page that start at the row's top are the thirteen column lines,
    // and each spans the taller row; the next row starts below it.
    QStringList spanning;
    // Only the first page is scanned, because both rows of this single lot are expected there.
    for (const engine::PlacedItem &item : run.pages().front().items) {
        // Keeps only line items that begin at the tall row's top. Other items and lines elsewhere
        // are ignored.
        if (item.kind != engine::PlacedItem::Kind::Line || !near(item.boxMm.top(), rowTop))
            continue;
        // Each such line must end at the tall row's bottom. A line still sized for a one-line row
        // fails here, and its name is reported.
        QVERIFY2(near(item.boxMm.bottom(), rowBottom), qPrintable(item.name));
        spanning << item.name;
    }
    QStringList columnLines = kColumnLines;
    spanning.sort();
    columnLines.sort();
    QCOMPARE(spanning, columnLines);
    // The second row starts where the tall row ends and keeps the one-line height.
    QVERIFY(near(rows[1].item->boxMm.top(), rowBottom));
    QVERIFY(near(rows[1].item->boxMm.height(), kOneLineRowMm));
}

void TestR01Layout::lotPlacementAcrossPages_data()
{
    QTest::addColumn<QList<int>>("rowsPerLot");
    QTest::addColumn<QList<int>>("startPages");  // the page of each lot's first row
    QTest::addColumn<QList<int>>("footerPages"); // the page of each lot's footer
    QTest::addColumn<int>("pageCount");

    // A lot of one row is 3.705 + 4.763 = 8.468 mm; the body holds 140.415 mm.
    QList<int> sixteenOnes(17, 1);
    // Sixteen 1s. Appending a 2 gives the expected pages for seventeen lots.
    QList<int> firstPage(16, 1);
    // 16 × 8.468 = 135.488 mm fits in 140.415 mm. A seventeenth lot would end at 143.956 mm, so it
    // moves to page 2.
    QTest::newRow("seventeenth-lot-moves-to-next-page")
        << sixteenOnes << (QList<int>(firstPage) << 2) << (QList<int>(firstPage) << 2) << 2;
    // The 30-row lot and its footer take 115.913 mm, leaving 24.502 mm. The 10-row lot needs
    // 41.813 mm, so it moves whole to page 2.
    QTest::newRow("lot-too-tall-moves-to-next-page") << QList<int>{30, 10} << QList<int>{1, 2} << QList<int>{1, 2} << 2;
    // 45 rows need 166.725 mm, more than a page. After moving to page 2, 37 rows (137.085 mm) fill
    // that page, and the other 8 rows and the footer go to page 3.
    QTest::newRow("lot-taller-than-a-page-breaks-across-pages")
        << QList<int>{2, 45} << QList<int>{1, 2} << QList<int>{1, 3} << 3;
    // A first lot too tall for a page still starts on page 1. Its footer is expected on page 2.
    QTest::newRow("first-lot-taller-than-a-page-starts-on-first-page")
        << QList<int>{45} << QList<int>{1} << QList<int>{2} << 2;
}

void TestR01Layout::lotPlacementAcrossPages()
{
    QFETCH(QList<int>, rowsPerLot);
    QFETCH(QList<int>, startPages);
    QFETCH(QList<int>, footerPages);
    QFETCH(int, pageCount);

    SampleDay day;
    for (int lot = 0; lot < rowsPerLot.size(); ++lot)
        day.addLot(lot + 1, QList<SampleDay::Heads>(rowsPerLot.at(lot), {1, 1, QStringLiteral("BOI")}));
    Run run(day);
    QCOMPARE(int(run.pages().size()), pageCount);

    const auto rows = rowsOf(run.pages());
    const auto footers = allNamed(run.pages(), QStringLiteral("ppShape6"));
    QCOMPARE(int(rows.size()), day.rows.rowCount());
    QCOMPARE(int(footers.size()), rowsPerLot.size());
    // Index in rows of the current lot's first row, advanced by each lot's row count.
    int firstRow = 0;
    for (int lot = 0; lot < rowsPerLot.size(); ++lot) {
        const Placed &start = rows[size_t(firstRow)];
        QCOMPARE(start.page, startPages.at(lot));
        QCOMPARE(footers[size_t(lot)].page, footerPages.at(lot));
        // Only a lot whose first row lands on a different page than the previous row must start at
        // the body top.
        if (lot > 0 && start.page != rows[size_t(firstRow - 1)].page)
            QVERIFY2(near(start.item->boxMm.top(), kBodyTopMm), "a moved lot starts under the page header");
        firstRow += rowsPerLot.at(lot);
    }
    // No row and no lot footer may cross into the page footer.
    for (const Placed &row : rows)
        QVERIFY(row.item->boxMm.bottom() <= kFooterTopMm + kToleranceMm);
    for (const Placed &footer : footers)
        QVERIFY(footer.item->boxMm.bottom() <= kFooterTopMm + kToleranceMm);
    // Every page carries a fresh header and the footer at the bottom of the printable area.
    for (const engine::Page &page : run.pages()) {
        // Every page must repeat the header elements and place ppLine1 exactly at the footer top.
        QVERIFY(page.firstNamed(QStringLiteral("ppLabel1")));
        QVERIFY(page.firstNamed(QStringLiteral("ppDBText4")));
        QVERIFY(near(page.firstNamed(QStringLiteral("ppLine1"))->boxMm.top(), kFooterTopMm));
    }
}

void TestR01Layout::emissionFlagShowsOrHidesOnlyTheEmission_data()
{
    QTest::addColumn<bool>("printEmission");
    QTest::newRow("emission-shown") << true;
    QTest::newRow("emission-hidden-leaves-other-footer-texts-in-place") << false;
}

void TestR01Layout::emissionFlagShowsOrHidesOnlyTheEmission()
{
    QFETCH(bool, printEmission);
    SampleDay day;
    // Twenty one-row lots: sixteen fit on page 1 and the remaining four go to page 2.
    addSingleRowLots(day, 20);
    Run run(day, printEmission);
    QCOMPARE(int(run.pages().size()), 2);

    // Footer texts with their left offsets from the margin. They must keep these positions whether
    // or not the emission prints.
    const QList<std::pair<QString, double>> fixedTexts = {
        {QStringLiteral("ppLabel2"), 0},        {QStringLiteral("ppLabel29"), 65.881},
        {QStringLiteral("ppDBText22"), 81.492}, {QStringLiteral("ppLabel4"), 266.171}};
    for (const engine::Page &page : run.pages()) {
        // The two emission items appear on a page exactly when the flag is set.
        QCOMPARE(page.firstNamed(QStringLiteral("ppLabel3")) != nullptr, printEmission);
        QCOMPARE(page.firstNamed(QStringLiteral("ppSystemVariable1")) != nullptr, printEmission);
        for (const auto &[name, leftMm] : fixedTexts) {
            const engine::PlacedItem *item = page.firstNamed(name);
            QVERIFY2(item, qPrintable(name));
            QVERIFY(near(item->boxMm.left(), kMarginMm + leftMm));
            // All the fixed footer texts sit 0.528 mm below the footer top.
            QVERIFY(near(item->boxMm.top(), kFooterTopMm + 0.528));
        }
        QCOMPARE(page.firstNamed(QStringLiteral("ppDBText22"))->lines, QStringList{QStringLiteral("OPERADOR")});
    }
    if (printEmission) {
        // The stamp must begin with the run's date as "dd/MM/yyyy ", which is 11 characters. A
        // length over 11 means something follows the date.
        const QString stamp = run.pages().front().firstNamed(QStringLiteral("ppSystemVariable1"))->lines.join(QString());
        QVERIFY2(stamp.startsWith(run.composed->runTime().date().toString(QStringLiteral("dd/MM/yyyy ")))
                     && stamp.size() > 11,
                 qPrintable(stamp));
    }
}

void TestR01Layout::inspectionTextGrowsLeft_data()
{
    QTest::addColumn<QString>("sif");
    QTest::newRow("short-inspection-text") << "Serviço de Inspeção Federal - 12";
    // The long part is cut to its first 123 characters before being appended to the prefix.
    QTest::newRow("long-inspection-text-grows-left")
        << QStringLiteral("Serviço de Inspeção Federal - ")
               + QStringLiteral("SIF 4321 - Unidade Industrial de Abate e Desossa do Vale do Rio Claro, Rodovia 364 km 12").left(123);
}

void TestR01Layout::inspectionTextGrowsLeft()
{
    QFETCH(QString, sif);
    SampleDay day;
    day.sif = sif;
    addSingleRowLots(day, 1);
    Run run(day);
    const engine::PlacedItem *item = run.pages().front().firstNamed(QStringLiteral("ppDBText21"));
    QVERIFY(item);
    QCOMPARE(item->lines, QStringList{sif});
    // The item's width is compared with the text measured in this font, so the box must be exactly
    // as wide as its text.
    const engine::ReportFont italic{QStringLiteral("Arial"), 8, false, true};
    // The right edge stays 271.728 mm right of the margin for any length, so longer text moves the
    // left edge further left.
    QVERIFY(near(item->boxMm.right(), kMarginMm + 271.728));
    QVERIFY(near(item->boxMm.width(), m_measurer.widthMm(sif, italic)));
    const engine::PlacedItem *greyBox = run.pages().front().firstNamed(QStringLiteral("ppShape31"));
    // Even the long text must end before ppShape31, which starts 1.852 mm further right.
    QVERIFY(item->boxMm.right() < greyBox->boxMm.left());
    QVERIFY(near(greyBox->boxMm.left(), kMarginMm + 273.58));
}

void TestR01Layout::lastPageNumberEqualsPageCount()
{
    SampleDay day;
    // Forty one-row lots at sixteen per page fill pages of 16, 16 and 8 lots.
    addSingleRowLots(day, 40);
    Run run(day);
    const auto &pages = run.pages();
    QCOMPARE(int(pages.size()), 3);
    for (size_t index = 0; index < pages.size(); ++index) {
        const engine::PlacedItem *number = pages[index].firstNamed(QStringLiteral("ppSystemVariable3"));
        QVERIFY(number);
        // Each page prints its own 1-based number, so the last page shows 3, the page count.
        QCOMPARE(number->lines, QStringList{QString::number(index + 1)});
    }
}

void TestR01Layout::legendPlacement_data()
{
    // Each row gives lots, destinations, reasons, the expected page count, and the page and top of
    // each legend title. A page of 0 means that legend must not print.
    QTest::addColumn<int>("lots");         // lots of one row (8.468 mm each with its footer)
    QTest::addColumn<int>("destinations"); // rows of the destinations legend
    QTest::addColumn<int>("reasons");      // rows of the reasons legend
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("destinationPage"); // 0: not printed
    QTest::addColumn<double>("destinationTopMm");
    QTest::addColumn<int>("reasonsPage");
    QTest::addColumn<double>("reasonsTopMm");

    // End of the body after one one-row lot and its footer: 59.002 + 8.468 = 67.47 mm.
    const double summaryAfterOneLot = kBodyTopMm + 8.468;
    // The destinations title is expected 12.435 mm below that, at 79.905 mm.
    QTest::newRow("legend-of-one-row") << 1 << 1 << 0 << 1 << 1 << summaryAfterOneLot + 12.435 << 0 << 0.0;
    // The reasons title is expected 11.906 + 9.526 + 6.085 + 4.763 = 32.28 mm below the
    // destinations title, at 112.185 mm.
    QTest::newRow("reasons-legend-follows-destinations")
        << 1 << 2 << 2 << 1 << 1 << summaryAfterOneLot + 12.435 << 1
        << summaryAfterOneLot + 12.435 + (11.906 + 2 * 4.763 + 6.085) + 4.763;
    // Fifteen lots take 127.02 mm and leave 13.395 mm, so the destinations legend starts whole on
    // page 2 at the body top, with the reasons legend after it.
    QTest::newRow("destination-legend-moves-whole-to-new-page")
        << 15 << 2 << 1 << 2 << 2 << kBodyTopMm << 2 << kBodyTopMm + (11.906 + 2 * 4.763 + 6.085) + 4.763;
    // Twenty destination rows fill enough of page 1 that the reasons legend starts page 2 at the
    // body top.
    QTest::newRow("reasons-legend-that-does-not-fit-moves-to-next-page")
        << 1 << 20 << 1 << 2 << 1 << summaryAfterOneLot + 12.435 << 2 << kBodyTopMm;
    // With no reasons, the same twenty destination rows need no second page.
    QTest::newRow("hidden-reasons-legend-reserves-nothing")
        << 1 << 20 << 0 << 1 << 1 << summaryAfterOneLot + 12.435 << 0 << 0.0;
    // With no destinations, the reasons title is expected at 67.47 + 22.225 = 89.695 mm on page 1.
    QTest::newRow("empty-destination-legend-prints-nothing")
        << 1 << 0 << 1 << 1 << 0 << 0.0 << 1 << summaryAfterOneLot + 22.225;
    // Forty destination rows give three pages, and the title is expected on page 2 at the body
    // top.
    QTest::newRow("legend-longer-than-a-page-continues-on-next-pages")
        << 1 << 40 << 0 << 3 << 2 << kBodyTopMm << 0 << 0.0;
}

void TestR01Layout::legendPlacement()
{
    QFETCH(int, lots);
    QFETCH(int, destinations);
    QFETCH(int, reasons);
    QFETCH(int, pageCount);
    QFETCH(int, destinationPage);
    QFETCH(double, destinationTopMm);
    QFETCH(int, reasonsPage);
    QFETCH(double, reasonsTopMm);

    SampleDay day;
    addSingleRowLots(day, lots);
    // Destination i gets 3i heads, so the expected legend total is, for example, 3 + 6 = 9 for two
    // destinations.
    int destinationHeads = 0;
    for (int i = 1; i <= destinations; ++i) {
        day.addDestination(QStringLiteral("D%1").arg(i), QStringLiteral("Destino %1").arg(i), i * 3);
        destinationHeads += i * 3;
    }
    // Reason i gets i, so two reasons are expected to total 3.
    int reasonCount = 0;
    for (int i = 1; i <= reasons; ++i) {
        day.addReason(QStringLiteral("%1").arg(i), QStringLiteral("Motivo %1").arg(i), i);
        reasonCount += i;
    }
    Run run(day);
    QCOMPARE(int(run.pages().size()), pageCount);

    const auto destinationTitle = allNamed(run.pages(), QStringLiteral("ppShape18"));
    const auto reasonsTitle = allNamed(run.pages(), QStringLiteral("ppShape20"));
    if (destinationPage == 0) {
        // With no destination legend, none of these six elements may appear on any page.
        for (const QString &name : {QStringLiteral("ppShape18"), QStringLiteral("ppLabel24"), QStringLiteral("ppShape24"),
                                    QStringLiteral("ppShape28"), QStringLiteral("ppLabel34"), QStringLiteral("ppDBCalc6")})
            QVERIFY2(allNamed(run.pages(), name).empty(), qPrintable(name));
    } else {
        QCOMPARE(int(destinationTitle.size()), 1); // the title prints once, at the start
        QCOMPARE(destinationTitle.front().page, destinationPage);
        QVERIFY(near(destinationTitle.front().item->boxMm.top(), destinationTopMm));
        // One ppDBText8 per destination, counted over all pages.
        QCOMPARE(int(allNamed(run.pages(), QStringLiteral("ppDBText8")).size()), destinations);
        const auto total = allNamed(run.pages(), QStringLiteral("ppDBCalc6"));
        QCOMPARE(int(total.size()), 1);
        QCOMPARE(total.front().item->lines.join(QString()), QString::number(destinationHeads));
        QCOMPARE(allNamed(run.pages(), QStringLiteral("ppLabel24")).front().item->lines,
                 QStringList{QStringLiteral("Habilitações")});
    }
    if (reasonsPage == 0) {
        QVERIFY(reasonsTitle.empty());
        QVERIFY(allNamed(run.pages(), QStringLiteral("ppDBText17")).empty());
    } else {
        QCOMPARE(int(reasonsTitle.size()), 1);
        QCOMPARE(reasonsTitle.front().page, reasonsPage);
        QVERIFY(near(reasonsTitle.front().item->boxMm.top(), reasonsTopMm));
        QCOMPARE(allNamed(run.pages(), QStringLiteral("ppDBCalc11")).front().item->lines.join(QString()),
                 QString::number(reasonCount));
        QCOMPARE(allNamed(run.pages(), QStringLiteral("ppLabel21")).front().item->lines,
                 QStringList{QStringLiteral("Motivos de Desclassificação")});
    }
    // Nothing of the body runs into the page footer.
    for (const engine::Page &page : run.pages())
        for (const engine::PlacedItem &item : page.items)
            if (!item.name.isEmpty() && item.boxMm.top() < kFooterTopMm - kToleranceMm)
                QVERIFY2(item.boxMm.bottom() <= kFooterTopMm + kToleranceMm, qPrintable(item.name));
}

// A day without rows: one page with the top of the page header (company, line, day),
// the notice under it and the footer with the emission date; no column headings, no
// totals, no legends.
void TestR01Layout::noDataGivesTheHeaderAndTheNotice()
{
    SampleDay day;
    day.addDestination(QStringLiteral("BOI"), QStringLiteral("Boi"), 3);
    day.addReason(QStringLiteral("7"), QStringLiteral("Contusão"), 2);
    // Emission is on, which the check on ppLabel3 below relies on.
    r01::MonitoringData data = day.data(true);
    // The day has no lots. The noRecord table supplies the header values and the notice text in a
    // single row.
    data.noRecord = engine::MemoryTable({QStringLiteral("EMPRESA"), QStringLiteral("LINHA_PRODUCAO"), QStringLiteral("P_DATA_ABATE"),
                                         r01::Layout::NoRecordField},
                                        {{QStringLiteral("1 - FRIGORÍFICO"), QStringLiteral("101 - Abate Bovino - Linha 1"),
                                          QDateTime(QDate(2026, 12, 13), QTime(0, 0)), QStringLiteral("Nenhum registro para a linha 101 em 13/12/2026")}});
    const r01::MonitoringReport report;
    auto run = report.createRun(std::move(data));
    run->composeAll();
    QCOMPARE(run->pageCount(), 1);
    // A single 297 × 210 mm page, that is, landscape A4.
    QCOMPARE(run->pageSizeMm(0), QSizeF(297, 210));
    // Keyed by item name, so a repeated name keeps only the last item's text. Lines are joined
    // with a space.
    QHash<QString, QString> texts;
    for (const engine::PlacedItem &item : run->pages().front().items)
        texts.insert(item.name, item.lines.join(QLatin1Char(' ')));
    QCOMPARE(texts.value(QStringLiteral("ppDBText4")), QStringLiteral("1 - FRIGORÍFICO"));
    QCOMPARE(texts.value(QStringLiteral("ppDBText6")), QStringLiteral("101 - Abate Bovino - Linha 1"));
    QCOMPARE(texts.value(QStringLiteral("ppDBText10")), QStringLiteral("13/12/2026"));
    QCOMPARE(texts.value(QStringLiteral("lblNenhumRegistro")), QStringLiteral("Nenhum registro para a linha 101 em 13/12/2026"));
    QCOMPARE(texts.value(QStringLiteral("ppLabel3")), QStringLiteral("Emissão:"));
    // None of these names may appear on the page.
    for (const char *absent : {"ppLabel10", "ppLabel15", "ppDBCalc1", "ppSubReport2"})
        QVERIFY2(!texts.contains(QLatin1String(absent)), absent);
}

void TestR01Layout::logoAndLegendsComeFromTheRunAndPaintingComposesNothing()
{
    SampleDay day;
    addSingleRowLots(day, 40);
    day.addDestination(QStringLiteral("BOI"), QStringLiteral("Boi"), 3);
    day.addReason(QStringLiteral("7"), QStringLiteral("Contusão"), 2);
    // A 40 × 20 image, which is 2:1, filled with one colour.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    const r01::MonitoringReport report;
    // Emission is off and the logo is passed in with the day's data.
    auto run = report.createRun(day.data(false, logo));
    run->composeAll();
    // The one reason prints once across all three pages.
    QCOMPARE(int(allNamed(run->pages(), QStringLiteral("ppDBText17")).size()), 1);
    // The run's logo prints on every page, scaled into its box.
    for (const engine::Page &page : run->pages()) {
        const engine::PlacedItem *image = page.firstNamed(QStringLiteral("ppImage1"));
        QVERIFY(image);
        // The 32.808 × 16.404 mm box keeps the image's 2:1 ratio.
        QVERIFY(near(image->boxMm.height(), 16.404));
        QVERIFY(near(image->boxMm.width(), 32.808));
        // The logo is centred 24.474 mm right of the margin, half of 48.948 mm.
        QVERIFY(near(image->boxMm.center().x(), kMarginMm + 48.948 / 2));
    }

    // Page count and first-page item count are recorded before painting, to show later that
    // painting changed neither.
    const int pages = run->pageCount();
    const size_t firstPageItems = run->pages().front().items.size();
    for (int index = 0; index < pages; ++index)
        QVERIFY(!engine::PageImage::render(*run, index, 30).isNull());
    // Rendering all pages must leave the page count and the composed items as they were.
    QCOMPARE(run->pageCount(), pages);
    QCOMPARE(run->pages().front().items.size(), firstPageItems);
}

// Every value the report prints (fields, sums, page number, emission) has the heading
// a person reads on the page for it, so that no message about it names an element.
void TestR01Layout::everyPrintedValueHasAHeading()
{
    // Gathers the root definition and its direct children only. Definitions nested deeper are not
    // visited.
    const auto report = r01::Layout::build();
    std::vector<const engine::ReportDefinition *> definitions{report.get()};
    for (const auto &child : report->children)
        definitions.push_back(child.get());
    QStringList withoutHeading;
    int values = 0;
    for (const engine::ReportDefinition *definition : definitions) {
        for (const engine::Band *band : definition->bands()) {
            for (const engine::Element &element : band->elements) {
                // Only elements that print a value are counted. Lines, shapes and other kinds need
                // no heading.
                switch (element.kind) {
                case engine::ElementKind::DataField:
                case engine::ElementKind::DataMemo:
                case engine::ElementKind::Sum:
                case engine::ElementKind::SystemVariable:
                    ++values;
                    // A heading made only of blanks counts as missing.
                    if (element.heading.trimmed().isEmpty())
                        withoutHeading << element.name;
                    break;
                default:
                    break;
                }
            }
        }
    }
    // Guards against an empty definition passing with nothing checked.
    QVERIFY(values > 0);
    QCOMPARE(withoutHeading, QStringList());
}

void TestR01Layout::cutTextGoesByItsPrintedHeading_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("onEveryPage");
    // Company text is placed in every lot and is expected on every page.
    QTest::newRow("company-in-the-page-header") << "EMPRESA" << "Empresa" << true;
    QTest::newRow("destination-in-a-row") << "SIGLA" << "Habilitação" << false;
}

// A text wider than its field is told under the heading the page prints for it, once
// per page where it prints.
void TestR01Layout::cutTextGoesByItsPrintedHeading()
{
    QFETCH(QString, field);
    QFETCH(QString, heading);
    QFETCH(bool, onEveryPage);
    const QString wide = QStringLiteral("Frigorífico Alfa Indústria e Comércio de Carnes do Vale do Paranapanema e "
                                        "Região Ltda, unidade de Campo Verde, Mato Grosso");
    SampleDay day;
    // Forty one-row lots, enough for more than one page.
    for (int lot = 1; lot <= 40; ++lot) {
        QHash<QString, QVariant> texts;
        // EMPRESA is set on every lot. Any other field is set only on lot 1, so it prints in a
        // single row on page 1.
        if (lot == 1 || field == QLatin1String("EMPRESA"))
            texts.insert(field, wide);
        day.addLot(lot, {{lot, 1, QStringLiteral("BOI")}}, texts);
    }
    const Run run(day);
    // More than one page is needed for the every-page case to differ from the one-page case.
    QVERIFY(run.composed->pageCount() > 1);
    QList<int> pages;
    // Each reported cut text must name the printed heading and the full text. The list of pages is
    // compared in order.
    for (const engine::CutText &cut : run.composed->cutTexts()) {
        QCOMPARE(cut.heading, heading);
        QCOMPARE(cut.text, wide);
        pages << cut.pageNumber;
    }
    // Page 1 is always expected. Page-header fields add every later page up to the page count.
    QList<int> expected{1};
    for (int page = 2; onEveryPage && page <= run.composed->pageCount(); ++page)
        expected << page;
    QCOMPARE(pages, expected);
}

QTEST_MAIN(TestR01Layout)
#include "tst_r01layout.moc"
