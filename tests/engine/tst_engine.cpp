// The band engine on its own: text breaking, fonts, page breaking of a small generic
// report, progressive composition, painting and find. Printing and files: tst_outputs.
#include "startup/portuguesetexts.h"
#include "engine/backgroundcomposition.h"
#include "engine/composedreport.h"
#include "engine/cuttextgroup.h"
#include "engine/valueformatter.h"
#include "engine/devicescale.h"
#include "engine/engineerror.h"
#include "engine/foldedtext.h"
#include "engine/fontlibrary.h"
#include "engine/memorytable.h"
#include "engine/pageimage.h"
#include "engine/pagepainter.h"
#include "engine/reportdefinition.h"
#include "engine/reportsearch.h"
#include "engine/shapedline.h"
#include "engine/textmeasurer.h"
#include "engine/units.h"

#include <QPainter>
#include <QPrinter>
#include <QSignalSpy>
#include <QTextLayout>
#include <QtTest>

#include "smallreport.h"
#include "support/cuttextrows.h"
#include "support/patience.h"

using namespace engine;

using enginefixture::kBody;
using enginefixture::rowsOf;
using enginefixture::smallReport;

namespace {

// Allowance for millimetre positions that come from font measures and scaling. Only widths are
// compared exactly, in widthIsTheFontsAdvanceWhateverTheText.
constexpr double kToleranceMm = 0.01;

// A filled rectangle handed straight to PagePainter, without composing, for the painting-order
// tests.
PlacedItem box(const QRectF &mm, const QColor &fill)
{
    PlacedItem item;
    item.kind = PlacedItem::Kind::Rectangle;
    item.boxMm = mm;
    item.fill = fill;
    return item;
}

// A line item with its default colour; the probes expect black wherever a rule is on top.
PlacedItem rule(const QRectF &mm)
{
    PlacedItem item;
    item.kind = PlacedItem::Kind::Line;
    item.boxMm = mm;
    return item;
}

// A text of full blocks, so that its box is ink from edge to edge.
PlacedItem blocks(const QRectF &mm)
{
    PlacedItem item;
    item.kind = PlacedItem::Kind::Text;
    item.boxMm = mm;
    item.font = ReportFont{QStringLiteral("Verdana"), 20, false, false};
    const TextMeasurer measurer;
    // Three U+2588 full blocks at 20 pt. Width, line height and ascent come from the engine's
    // TextMeasurer, so the painter places the line as it would a composed text.
    item.lines = {QString(3, QChar(0x2588))};
    item.lineWidthsMm = {measurer.widthMm(item.lines.first(), item.font)};
    item.lineHeightMm = measurer.lineHeightMm(item.font);
    item.ascentMm = measurer.ascentMm(item.font);
    return item;
}

// Two compositions of one report gave the same page: the same items, placed alike, with
// the same lines measured alike.
void verifySamePage(const Page &actual, const Page &expected)
{
    QCOMPARE(actual.sizeMm, expected.sizeMm);
    QCOMPARE(actual.items.size(), expected.items.size());
    // The sizes are compared first so the index stays in range. Only name, box, lines and line
    // widths are compared per item.
    for (size_t i = 0; i < expected.items.size(); ++i) {
        QCOMPARE(actual.items[i].name, expected.items[i].name);
        QCOMPARE(actual.items[i].boxMm, expected.items[i].boxMm);
        QCOMPARE(actual.items[i].lines, expected.items[i].lines);
        QCOMPARE(actual.items[i].lineWidthsMm, expected.items[i].lineWidthsMm);
    }
}

// Where a page's items are probed, in mm, and the colour expected there.
using Probes = QList<QPair<QPointF, QColor>>;

} // namespace

// Needed for QTest::addColumn and QFETCH to carry these types through the data tables.
Q_DECLARE_METATYPE(std::vector<engine::PlacedItem>)
Q_DECLARE_METATYPE(Probes)

class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void breakLines_data();
    void breakLines();
    void fontsMapToTheirFacesAndUnknownFamiliesFail();
    void widthIsTheFontsAdvanceWhateverTheText_data();
    void widthIsTheFontsAdvanceWhateverTheText();
    void deviceScaleReadsTheResolution();
    void overlapsKeepTheirPaintingOrder_data();
    void overlapsKeepTheirPaintingOrder();
    void dataFieldRunningPastItsBoxIsCutAtItsEdge_data();
    void dataFieldRunningPastItsBoxIsCutAtItsEdge();
    void numberTooWideForItsBoxShowsHashes_data();
    void numberTooWideForItsBoxShowsHashes();
    void rowTallerThanAPageBreaksBetweenItsLines();
    void groupsKeepTogether();
    void progressiveCompositionGivesTheSamePages();
    void cancelStopsComposing();
    void backgroundCompositionGivesTheSamePages();
    void backgroundCompositionFailureReachesTheReader();
    void failingCompositionFailsTheRun();
    void shownWhenAndPicturesAreDeclared_data();
    void shownWhenAndPicturesAreDeclared();
    void foldingIgnoresCaseAndAccents_data();
    void foldingIgnoresCaseAndAccents();
    void searchFindsPlainTextInComposedPages_data();
    void searchFindsPlainTextInComposedPages();
    void hitBoxesStandOnTheirCharacters();
    void cutTextsAreListedWithPageAndWholeText();
    void cutTextsGroupByHeadingAndText_data();
    void cutTextsGroupByHeadingAndText();

private:
    // One measurer for the whole class; widthIsTheFontsAdvanceWhateverTheText measures twice with
    // it to exercise the widths it keeps.
    TextMeasurer m_measurer;
    // Kept alive for the whole run; the error messages expected below are in Portuguese.
    std::unique_ptr<startup::PortugueseTexts> m_portuguese;
};

// The texts people see are checked as the programs give them, in the product's language.
void TestEngine::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip every test function in the class.
    m_portuguese = std::make_unique<startup::PortugueseTexts>();
    QVERIFY(m_portuguese->ownTextsTranslated());
}

void TestEngine::breakLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("keepLongWords");
    QTest::addColumn<QStringList>("lines");

    // Modes go through the table as ints and are cast back in breakLines, so WrapMode needs no
    // metatype.
    const int words = int(WrapMode::Words);
    const int any = int(WrapMode::AnyCharacter);
    QTest::newRow("fits-on-one-line") << "curto" << 50.0 << words << false << QStringList{"curto"};
    QTest::newRow("breaks-between-words") << "aaaa bbbb cccc" << 20.0 << words << false << QStringList{"aaaa bbbb", "cccc"};
    QTest::newRow("empty-line-stays") << "um\n\ndois" << 50.0 << words << false << QStringList{"um", "", "dois"};
    QTest::newRow("windows-line-ends") << "um\r\ndois" << 50.0 << words << false << QStringList{"um", "dois"};
    QTest::newRow("empty-text-is-one-empty-line") << "" << 50.0 << words << false << QStringList{""};
    // Ten zeros at about 1.96 mm each are 19.6 mm. In Words mode a word wider than 10 mm, with
    // keepLongWords false, is split between characters into two lines of five.
    QTest::newRow("memo-word-wider-than-box-breaks-between-characters")
        << "0000000000" << 10.0 << words << false << QStringList{"00000", "00000"};
    // With keepLongWords true the same word stays whole on one line, wider than its box.
    QTest::newRow("caption-word-wider-than-box-stays-whole") << "0000000000" << 10.0 << words << true
                                                             << QStringList{"0000000000"};
    // AnyCharacter ignores word boundaries: the 11 characters fill lines of five, 0-4, 5-9 and 10.
    // The space in the middle is treated like a digit.
    QTest::newRow("any-character-fills-lines") << "0000000 000" << 10.0 << any << false << QStringList{"00000", "00 00", "0"};
    // None never breaks, even though the text is much wider than 5 mm.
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
    // Report font families are drawn with the faces they map to; the reference QFont carries the
    // mapped family.
    QCOMPARE(FontLibrary::renderingFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    QCOMPARE(FontLibrary::renderingFamily(QStringLiteral("Verdana")), QStringLiteral("DejaVu Sans"));
    QCOMPARE(FontLibrary::referenceFont(kBody).family(), QStringLiteral("Liberation Sans"));
    // A family with no mapping throws EngineError instead of falling back to another face.
    QVERIFY_THROWS_EXCEPTION(EngineError, FontLibrary::referenceFont(ReportFont{QStringLiteral("Comic Sans MS"), 9, false, false}));
    // Arial 10 bold is wider than regular; ascent plus descent of Liberation Sans is 1.117 em.
    const ReportFont bold{QStringLiteral("Arial"), 10, true, false};
    QVERIFY(m_measurer.widthMm(QStringLiteral("Habilitação"), bold) > m_measurer.widthMm(QStringLiteral("Habilitação"), kBody));
    // 10 pt is 3.528 mm; times 1.117 that is about 3.94 mm per line.
    QVERIFY(std::abs(m_measurer.lineHeightMm(kBody) - units::pointsToMm(10) * 1.117) < kToleranceMm);
}

void TestEngine::widthIsTheFontsAdvanceWhateverTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");

    // The rows cover what can make a sum of single-character widths differ from the shaped
    // advance: kerning, bold accents, combining marks, soft hyphens, mixed direction with an
    // override, characters missing from the font, tabs, line breaks, and spaces at either end.
    QTest::newRow("plain") << "Pecuarista" << false;
    QTest::newRow("accents-bold") << "Habilitação São João" << true;
    QTest::newRow("kerning-pairs-and-spaces") << "AV Wa To Y. T," << false;
    QTest::newRow("leading-and-trailing-spaces") << "  104315-104317  " << false;
    QTest::newRow("tab-inside") << "Lote\t12" << false;
    QTest::newRow("combining-accent") << "Jose\u0301" << false;
    QTest::newRow("soft-hyphen") << "Fazen\u00ADda" << false;
    QTest::newRow("right-to-left-and-override") << "\u05E9\u05DC\u05D5\u05DD abc \u202Edef" << false;
    QTest::newRow("outside-the-font") << "gado \U0001F402" << false;
    QTest::newRow("line-separator") << "um\u2028dois" << false;
    QTest::newRow("line-feed") << "um\ndois" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("guide-range") << "104315-104317" << false;
    QTest::newRow("day-and-time-bold") << "15/12/2026 08:30" << true;
    QTest::newRow("ones-and-separators") << "11/11 1.111,11" << false;
    QTest::newRow("double-space-between-numbers") << "12  34" << false;
}

// The layout keeps the widths it measured and the painter draws the shaping it keeps:
// both must be what the font itself says the text advances, for any text.
void TestEngine::widthIsTheFontsAdvanceWhateverTheText()
{
    QFETCH(QString, text);
    QFETCH(bool, bold);
    // 8.5 pt is a fractional size, so advances are not whole pixels and any rounding would show.
    const ReportFont font{QStringLiteral("Arial"), 8.5, bold, false};
    const QFontMetricsF metrics(FontLibrary::referenceFont(font));
    // The advance is in pixels at the reference DPI, converted to mm at that same DPI.
    const double expectedMm = metrics.horizontalAdvance(text) * units::pixelsToMm(1.0, units::kReferenceDpi);
    // Exactly, not nearly: a width a hair off moves a line break or a cut. Twice: the
    // second width comes from what the first kept; a new measurer finds the kept shaping.
    const auto exact = [&](double widthMm) {
        return QStringLiteral("%1 mm, expected %2 mm").arg(widthMm, 0, 'g', 17).arg(expectedMm, 0, 'g', 17).toUtf8();
    };
    for (int pass = 0; pass < 2; ++pass) {
        const double widthMm = m_measurer.widthMm(text, font);
        QVERIFY2(widthMm == expectedMm, exact(widthMm).constData());
    }
    const double freshMm = TextMeasurer().widthMm(text, font);
    QVERIFY2(freshMm == expectedMm, exact(freshMm).constData());

    // The glyphs painted are those a text layout shapes for the line, where it puts them.
    QTextLayout layout(text, FontLibrary::referenceFont(font));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<quint32> expectedGlyphs;
    QList<QPointF> expectedPositions;
    // Guards against a text for which the layout makes no line; both expected lists then stay
    // empty.
    if (line.isValid()) {
        for (const QGlyphRun &run : line.glyphRuns()) {
            expectedGlyphs += run.glyphIndexes();
            // Positions are shifted up by the line's ascent, so they are measured from the
            // baseline, the origin ShapedLine's runs are compared in.
            for (const QPointF &position : run.positions())
                expectedPositions << position - QPointF(0, line.ascent());
        }
    }
    QList<quint32> glyphs;
    QList<QPointF> positions;
    for (const QGlyphRun &run : ShapedLine::glyphRuns(FontLibrary::referenceFont(font), text)) {
        glyphs += run.glyphIndexes();
        positions += run.positions();
    }
    // Glyph indexes are compared as one list across all runs, so splitting the same glyphs into
    // runs differently still passes.
    QCOMPARE(glyphs, expectedGlyphs);
    QCOMPARE(positions.size(), expectedPositions.size());
    // Positions are compared exactly, one at a time, and the message names the glyph that differs.
    for (qsizetype i = 0; i < positions.size(); ++i)
        QVERIFY2(positions.at(i) == expectedPositions.at(i), qPrintable(QStringLiteral("glyph %1").arg(i)));
}

void TestEngine::deviceScaleReadsTheResolution()
{
    // A picture's resolution is read as it keeps it, in dots per metre: the viewer sizes
    // its page picture to the zoom (here 1,840 pixels over 297 mm) and the page must fill it.
    QImage image(1840, 1301, QImage::Format_RGB32);
    // 1840 / 0.297 rounds to 6195 dots per metre, and 297 mm then gives 1839.9 pixels. A whole 157
    // dpi would give 297 / 25.4 x 157 = 1835.8.
    image.setDotsPerMeterX(qRound(1840 / 0.297));
    // Y gets its own density: 3780 dots per metre is exactly 3780 pixels over 1000 mm, so each
    // axis is read separately.
    image.setDotsPerMeterY(3780);
    const DeviceScale scale(image);
    QVERIFY(std::abs(scale.x(297) - 1840) < 0.5); // at a whole 157 dpi, 4 pixels would stay blank
    QVERIFY(std::abs(scale.y(1000) - 3780) < 1e-9);

    // Other devices report whole dots per inch.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    // At 600 dpi, one inch of millimetres is exactly 600 device pixels.
    QVERIFY(std::abs(DeviceScale(printer).x(units::kMmPerInch) - 600) < 1e-9);
}





void TestEngine::overlapsKeepTheirPaintingOrder_data()
{
    // Boxes of one colour and texts of one font are painted together: an item painted
    // later over one of another colour must still cover it, whatever joins the batches.
    QTest::addColumn<std::vector<PlacedItem>>("items");
    QTest::addColumn<Probes>("probes");
    const QColor grey(238, 238, 238);
    // The white box hides the horizontal rule where it crosses (45, 10.5), and the rule stays
    // black outside it at (20, 10.5). The vertical rule, painted last, shows over the box at
    // (50.5, 8). Batching the two rules together would put it under the box.
    QTest::newRow("rule-painted-after-a-white-box-stays-over-it")
        << std::vector<PlacedItem>{rule({0, 10, 100, 1}), box({40, 5, 20, 10}, Qt::white), rule({50, 0, 1, 40})}
        << Probes{{{45, 10.5}, Qt::white}, {{20, 10.5}, Qt::black}, {{50.5, 8}, Qt::black}};
    // The rule shows over the first grey box, which was painted before it, at (20, 20.5). The box
    // stays grey away from the rule at (20, 15). The second grey box, painted after the rule,
    // hides it at (70, 20.5).
    QTest::newRow("grey-box-painted-after-a-rule-covers-it")
        << std::vector<PlacedItem>{box({10, 10, 30, 30}, grey), rule({0, 20, 100, 1}), box({60, 10, 30, 30}, grey)}
        << Probes{{{20, 20.5}, Qt::black}, {{20, 15}, grey}, {{70, 20.5}, grey}};
    // The white box covers the first text at (12, 15). The second text, in the same font but
    // painted after the box, is black at (32, 17).
    QTest::newRow("text-painted-after-a-white-box-stays-over-it")
        << std::vector<PlacedItem>{blocks({10, 10, 40, 10}), box({5, 5, 60, 20}, Qt::white), blocks({30, 12, 30, 10})}
        << Probes{{{12, 15}, Qt::white}, {{32, 17}, Qt::black}};
    // The second grey box hides the text painted before it at (12, 15). The first box shows grey
    // at (60, 8), and the last text, free of boxes, is black at (32, 45).
    QTest::newRow("grey-box-painted-after-a-text-covers-it")
        << std::vector<PlacedItem>{box({5, 5, 60, 20}, grey), blocks({10, 10, 40, 10}), box({8, 8, 20, 15}, grey), blocks({30, 40, 30, 10})}
        << Probes{{{12, 15}, grey}, {{60, 8}, grey}, {{32, 45}, Qt::black}};
}

void TestEngine::overlapsKeepTheirPaintingOrder()
{
    QFETCH(std::vector<PlacedItem>, items);
    QFETCH(Probes, probes);
    Page page;
    page.sizeMm = QSizeF(100, 70);
    page.items = items;
    // At 100 dpi the 100 x 70 mm page is 393.7 x 275.6 pixels, rounded up to 394 x 276.
    constexpr double dpi = 100;
    const DeviceScale scale(dpi, dpi);
    QImage image(qCeil(scale.x(100)), qCeil(scale.y(70)), QImage::Format_RGB32);
    // 100 / 0.0254 rounds to 3937 dots per metre, so the image reports the resolution the probe
    // points are converted with.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // Starts white, so any place nothing is painted over reads as white.
    image.fill(Qt::white);
    {
        // The painter lives in its own scope, so painting has ended before the pixels are read.
        QPainter painter(&image);
        PagePainter::paint(page, painter);
    }
    for (const auto &[mm, colour] : probes) {
        const QPoint pixel = scale.point(mm).toPoint();
        QVERIFY2(image.pixelColor(pixel) == colour,
                 qPrintable(QStringLiteral("at %1, %2 mm: %3, not %4").arg(mm.x()).arg(mm.y()).arg(image.pixelColor(pixel).name(), colour.name())));
    }
}

void TestEngine::dataFieldRunningPastItsBoxIsCutAtItsEdge_data()
{
    QTest::addColumn<bool>("dataField");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inkPastTheBox");
    // Twenty W's in a 20 mm box run past it; a data field must not put ink beyond its right edge.
    QTest::newRow("data-field-past-its-box-is-cut") << true << "WWWWWWWWWWWWWWWWWWWW" << false;
    // A caption with the same text is not clipped and prints past its box.
    QTest::newRow("caption-past-its-box-prints-whole") << false << "WWWWWWWWWWWWWWWWWWWW" << true;
    QTest::newRow("data-field-inside-its-box-prints-whole") << true << "WW" << false;
}

// A number too wide for its box never prints as fewer digits (999999 as 99999): the box
// shows "#" as far as they fit, and the cut is listed with the whole number.
void TestEngine::numberTooWideForItsBoxShowsHashes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("printed"); // "#": a row of "#" that fits the box
    // Nine digits at about 1.96 mm each are about 17.6 mm, much wider than the 8 mm box.
    QTest::newRow("whole-number-cut") << QVariant(999999999) << "#";
    QTest::newRow("decimal-number-cut") << QVariant(12345678.5) << "#";
    QTest::newRow("digits-as-text-cut") << QVariant(QStringLiteral("104315104316")) << "#";
    // Three digits, about 5.9 mm, fit in 8 mm and print as they are.
    QTest::newRow("number-that-fits-prints-whole") << QVariant(999) << "999";
    // A text that is not a number is never turned into hashes; its line keeps every character.
    QTest::newRow("words-cut-stay-cut") << QVariant(QStringLiteral("WWWWWWWWWWWW")) << "WWWWWWWWWWWW";
}

void TestEngine::numberTooWideForItsBoxShowsHashes()
{
    QFETCH(QVariant, value);
    QFETCH(QString, printed);
    MemoryTable rows({QStringLiteral("LOTE")});
    rows.appendRow({value});
    auto report = std::make_unique<ReportDefinition>();
    report->page = PageSetup{100, 50, 10, 10, 10, 10};
    report->detail.heightMm = 10;
    // The box is 8 mm wide and right-aligned, 10 mm from the band's left.
    report->detail.elements = {Element::dataField(QStringLiteral("lote"), QStringLiteral("LOTE"), 10, 2, 8, 5, kBody, Align::Right)};
    ComposedReport run(*report, ReportData{rows});
    run.composeAll();
    const PlacedItem *field = run.pages()[0].firstNamed(QStringLiteral("lote"));
    QVERIFY(field);
    QCOMPARE(field->lines.size(), 1);
    const QString line = field->lines.first();
    // The whole value as plain text: this is what the cut list must hold instead of the hashes.
    const QString whole = ValueFormatter::text(value, ValueFormat::Plain, QString());
    if (printed == QLatin1String("#")) {
        // There is at least one character and every character is '#'.
        QVERIFY2(!line.isEmpty() && line.count(QLatin1Char('#')) == line.size(), qPrintable(line));
        // The hashes are not clipped; they are sized to stay within the box's width.
        QVERIFY(!field->clipToBox);
        QVERIFY(field->lineWidthsMm.first() <= field->boxMm.width());
    } else {
        QCOMPARE(line, printed);
    }
    const std::vector<CutText> cuts = run.cutTexts();
    // A cut is listed exactly when the printed line differs from the whole text or the field is
    // clipped. 999 prints whole and unclipped, so the list is empty.
    QCOMPARE(int(cuts.size()), line == whole && !field->clipToBox ? 0 : 1);
    if (!cuts.empty()) {
        QCOMPARE(cuts.front().text, whole);
        QCOMPARE(int(cuts.front().reason), int(CutText::Reason::WiderThanBox));
    }
}

void TestEngine::dataFieldRunningPastItsBoxIsCutAtItsEdge()
{
    QFETCH(bool, dataField);
    QFETCH(QString, text);
    QFETCH(bool, inkPastTheBox);
    MemoryTable rows({QStringLiteral("TEXT")});
    rows.appendRow({text});
    auto report = std::make_unique<ReportDefinition>();
    report->page = PageSetup{100, 50, 10, 10, 10, 10};
    report->detail.heightMm = 10;
    // The box runs from 10 to 30 mm inside the band; with the 10 mm left margin that is 20 to 40
    // mm on the page.
    const double leftMm = 10;
    const double widthMm = 20;
    report->detail.elements = {
        dataField ? Element::dataField(QStringLiteral("text"), QStringLiteral("TEXT"), leftMm, 2, widthMm, 5, kBody, Align::Left)
                  : Element::label(QStringLiteral("text"), text, leftMm, 2, widthMm, 5, kBody, Align::Left)};
    ComposedReport run(*report, ReportData{rows});
    run.composeAll();

    // At 300 dpi, 20 mm is 236 pixels and 40 mm is 472.
    const int dpi = 300;
    const QImage page = PageImage::render(run, 0, dpi);
    QVERIFY(!page.isNull());
    const auto px = [dpi](double mm) { return int(units::mmToPixels(mm, dpi)); };
    const auto inkIn = [&](int fromX, int toX) {
        // Rows 12 to 17 mm cover the element: the 10 mm top margin plus its top of 2 mm, and its
        // height of 5 mm.
        for (int y = px(12); y < px(17); ++y)
            for (int x = fromX; x < toX; ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    const int boxLeft = px(10 + leftMm);
    const int boxRight = px(10 + leftMm + widthMm);
    // Both kinds of element must put ink inside their box; only the right-hand region tells them
    // apart.
    QVERIFY(inkIn(boxLeft, boxRight));
    // The scan starts two pixels past the box's edge, which leaves room for the smoothed pixels at
    // the clip edge.
    QCOMPARE(inkIn(boxRight + 2, page.width()), inkPastTheBox);
}

void TestEngine::rowTallerThanAPageBreaksBetweenItsLines()
{
    QStringList paragraphs;
    for (int i = 1; i <= 40; ++i)
        paragraphs << QStringLiteral("linha %1").arg(i);
    // Lot 1 holds a single short row; lot 2 holds one row whose text is forty lines long.
    const MemoryTable rows = rowsOf({{1, QStringLiteral("antes"), 1}, {2, paragraphs.join(QLatin1Char('\n')), 2}});
    auto report = smallReport();
    ComposedReport run(*report, ReportData{rows});
    run.composeAll();

    const double lineHeight = m_measurer.lineHeightMm(kBody);
    QStringList printed;
    for (int index = 0; index < run.pageCount(); ++index) {
        const Page &page = run.pages()[size_t(index)];
        for (const PlacedItem *text : page.itemsNamed(QStringLiteral("text"))) {
            // Every piece of the memo starts at or below the body's top, 20 mm.
            QVERIFY(text->boxMm.top() >= 20 - kToleranceMm);
            QVERIFY2(text->boxMm.top() + text->lines.size() * lineHeight <= 80 + kToleranceMm, "a line runs into the footer");
            // Lot 1's "antes" is skipped. The rest, joined in order, must give back the forty
            // lines, so no line is lost or repeated at a page break.
            if (!text->lines.startsWith(QStringLiteral("antes")))
                printed += text->lines;
        }
        for (const PlacedItem *rule : page.itemsNamed(QStringLiteral("rule")))
            QVERIFY(rule->boxMm.bottom() <= 80 + kToleranceMm);
        // Each page's number is its 1-based index.
        QCOMPARE(page.firstNamed(QStringLiteral("page"))->lines, QStringList{QString::number(index + 1)});
    }
    QCOMPARE(printed, paragraphs);
    // 40 lines of 4.41 mm need three bodies of 60 mm after the first lot moved it off page 1.
    QCOMPARE(run.pageCount(), 4);
    // Lot 2 has a single row with N = 2, and its sum prints once, on the last page.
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
    auto report = smallReport();
    ComposedReport run(*report, ReportData{rows});
    run.composeAll();
    QCOMPARE(run.pageCount(), 2);
    // Each detail row has one rule, so counting rules counts the rows on a page.
    QCOMPARE(int(run.pages()[0].itemsNamed(QStringLiteral("rule")).size()), 6);
    QCOMPARE(int(run.pages()[1].itemsNamed(QStringLiteral("rule")).size()), 8);
    // Lot 2 starts at the body's top, 20 mm, on page 2.
    QVERIFY(std::abs(run.pages()[1].itemsNamed(QStringLiteral("rule")).front()->boxMm.top() - 20) < kToleranceMm);
    // Eight rows of N = 10 sum to 80.
    QCOMPARE(run.pages()[1].firstNamed(QStringLiteral("lotSum"))->lines, QStringList{QStringLiteral("80")});

    // Without keep-together lot 2 starts below lot 1: seven of its rows fit on page 1.
    report->groupKeepTogether = false;
    // The same run is composed again and picks up the changed definition.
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
    auto report = smallReport();

    // A reference composed in one call, to compare the stepped run against.
    ComposedReport whole(*report, ReportData{rows});
    whole.composeAll();
    const int expectedPages = whole.pageCount();
    QVERIFY(expectedPages > 3);

    ComposedReport stepped(*report, ReportData{rows});
    QSignalSpy added(&stepped, &PageSource::pagesAdded);
    QSignalSpy finished(&stepped, &PageSource::finished);
    stepped.start();
    QCOMPARE(stepped.pageCount(), 0); // start() returns before composing
    QVERIFY(!stepped.isFinished());
    QVERIFY(finished.wait(testsupport::EventWaitMs));
    QVERIFY(stepped.isFinished());
    QCOMPARE(stepped.pageCount(), expectedPages);
    // More than one pagesAdded signal shows the pages arrived in steps, not all at once at the
    // end.
    QVERIFY(added.count() > 1);
    int previous = 0;
    for (const QList<QVariant> &signal : added) {
        // Each signal carries the page count so far, which must rise strictly and end at the full
        // count.
        QVERIFY(signal.at(0).toInt() > previous);
        previous = signal.at(0).toInt();
    }
    QCOMPARE(previous, expectedPages);
    for (int index = 0; index < expectedPages; ++index) {
        verifySamePage(stepped.pages()[size_t(index)], whole.pages()[size_t(index)]);
        // A failed QCOMPARE returns only from verifySamePage, so the loop checks for failure and
        // stops at the first page that differs.
        if (QTest::currentTestFailed())
            return;
    }
    // Painting from the cache composes nothing again.
    const size_t firstPageItems = stepped.pages().front().items.size();
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    // Every page is painted from the finished run; the checks after it show that neither the count
    // nor the first page's items change.
    for (int index = 0; index < expectedPages; ++index)
        stepped.paintPage(index, painter);
    painter.end();
    QCOMPARE(stepped.pageCount(), expectedPages);
    QCOMPARE(stepped.pages().front().items.size(), firstPageItems);
}

void TestEngine::cancelStopsComposing()
{
    QList<std::tuple<int, QString, int>> list;
    // Four hundred lots, enough that composition is still running when the first pages are added.
    for (int lot = 1; lot <= 400; ++lot)
        list.append({lot, QStringLiteral("lote"), 1});
    const MemoryTable rows = rowsOf(list);
    auto report = smallReport();
    ComposedReport run(*report, ReportData{rows});
    QSignalSpy finished(&run, &PageSource::finished);
    // Cancels on the first pagesAdded, so composition must stop long before all 400 lots.
    connect(&run, &PageSource::pagesAdded, &run, [&run](int) { run.cancel(); });
    run.start();
    QVERIFY(finished.wait(testsupport::EventWaitMs));
    QVERIFY(run.isFinished());
    QVERIFY(run.pageCount() >= 1);
    QVERIFY(run.pageCount() < 50);
    // Drains pending events so that a second finished signal, if one were queued, would be
    // counted.
    testsupport::drainEvents();
    QCOMPARE(finished.count(), 1);
}

// Composed on a thread of its own, page by page as the reader asks for them, the pages
// are those composeAll() makes, and so are the cut texts; past the last page there is
// none. A reader that leaves before the end stops the thread.
void TestEngine::backgroundCompositionGivesTheSamePages()
{
    QList<std::tuple<int, QString, int>> list;
    for (int lot = 1; lot <= 30; ++lot)
        list.append({lot, QStringLiteral("lote %1 com uma memória longa que não cabe numa linha só").arg(lot), lot});
    const MemoryTable rows = rowsOf(list);
    auto report = smallReport();

    ComposedReport whole(*report, ReportData{rows});
    whole.composeAll();
    const int expectedPages = whole.pageCount();
    QVERIFY(expectedPages > 3);

    BackgroundComposition background(*report, ReportData{rows});
    for (int index = 0; index < expectedPages; ++index) {
        // Blocks until the background thread has closed page index, then returns it.
        const Page *page = background.waitForPage(index);
        QVERIFY(page);
        verifySamePage(*page, whole.pages()[size_t(index)]);
        if (QTest::currentTestFailed())
            return;
    }
    // Asking past the last page returns null instead of waiting forever, and by then composition
    // has finished.
    QCOMPARE(background.waitForPage(expectedPages), nullptr);
    QVERIFY(background.isFinished());
    QCOMPARE(background.pagesClosed(), expectedPages);
    const std::vector<CutText> expectedCuts = whole.cutTexts();
    const std::vector<CutText> cuts = background.cutTexts();
    QCOMPARE(cuts.size(), expectedCuts.size());
    // Cuts must match the reference in order: element, page number and text.
    for (size_t i = 0; i < cuts.size(); ++i) {
        QCOMPARE(cuts[i].element, expectedCuts[i].element);
        QCOMPARE(cuts[i].pageNumber, expectedCuts[i].pageNumber);
        QCOMPARE(cuts[i].text, expectedCuts[i].text);
    }

    QList<std::tuple<int, QString, int>> many;
    // Two thousand lots, so the thread is still composing when the reader leaves after page 0.
    for (int lot = 1; lot <= 2000; ++lot)
        many.append({lot, QStringLiteral("lote"), 1});
    auto leftEarly = std::make_unique<BackgroundComposition>(*report, ReportData{rowsOf(many)});
    QVERIFY(leftEarly->waitForPage(0));
    leftEarly.reset(); // returns once the thread has stopped
}

// A composition that fails on its thread fails its reader, with the composer's own
// message, at the first page it could not close; a data error fails at once.
void TestEngine::backgroundCompositionFailureReachesTheReader()
{
    const MemoryTable rows = rowsOf({{1, QStringLiteral("a"), 1}});
    auto report = smallReport();
    report->pageHeader.heightMm = 50;
    // 100 mm of page minus 20 mm of margins leaves 80 mm, and a 50 mm header plus a 40 mm footer
    // need 90.
    report->pageFooter.heightMm = 40; // with the margins, nothing is left for the body
    BackgroundComposition background(*report, ReportData{rows});
    try {
        // The failure on the thread is raised again here, as the EngineError the composer threw.
        background.waitForPage(0);
        QFAIL("the composer's failure did not reach the reader");
    } catch (const EngineError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("O cabeçalho e o rodapé de página de small não deixam espaço para o corpo"));
    }
    QVERIFY(background.isFinished());
    // No page was closed before the failure.
    QCOMPARE(background.pagesClosed(), 0);

    ReportData undeclared{rows};
    undeclared.setCondition(QStringLiteral("NoSuchCondition"), true);
    // An undeclared condition is caught when the composition is built, before any page is asked
    // for.
    QVERIFY_THROWS_EXCEPTION(EngineError, BackgroundComposition(*smallReport(), undeclared));
}

void TestEngine::failingCompositionFailsTheRun()
{
    const MemoryTable rows = rowsOf({{1, QStringLiteral("a"), 1}});
    auto report = smallReport();
    report->pageHeader.heightMm = 50;
    report->pageFooter.heightMm = 40; // with the margins, nothing is left for the body
    ComposedReport run(*report, ReportData{rows});
    QSignalSpy failed(&run, &PageSource::failed);
    QSignalSpy finished(&run, &PageSource::finished);
    run.start();
    QVERIFY(finished.wait(testsupport::EventWaitMs));
    // The failure is reported once, through failed, with the same Portuguese message, and finished
    // still follows.
    QCOMPARE(failed.count(), 1);
    const QString expected = QStringLiteral("O cabeçalho e o rodapé de página de small não deixam espaço para o corpo");
    QCOMPARE(failed.front().at(0).toString(), expected);
    QVERIFY(run.isFinished());
    QCOMPARE(run.errorText(), expected);
    // A run that has failed fails again when asked to compose everything.
    QVERIFY_THROWS_EXCEPTION(EngineError, run.composeAll());
}

void TestEngine::shownWhenAndPicturesAreDeclared_data()
{
    QTest::addColumn<bool>("inChild");         // the element stands in a child report's detail
    QTest::addColumn<QString>("shownWhen");    // of the label
    QTest::addColumn<QString>("picture");      // of the image
    QTest::addColumn<QStringList>("runConditions");
    QTest::addColumn<QStringList>("runPictures");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("labelPrinted");
    const QStringList none;
    const QStringList flag{QStringLiteral("Flag")};
    // Flag is set and Logo is supplied, so both the label and the image print.
    QTest::newRow("condition-that-holds-prints") << false << "Flag" << "Logo" << flag << QStringList{"Logo"} << false << true;
    // With no condition set, the label is hidden; with no picture supplied, the image, though
    // declared, does not print.
    QTest::newRow("condition-not-set-hides") << false << "Flag" << "Logo" << none << none << false << false;
    QTest::newRow("condition-in-a-child-holds") << true << "Flag" << "" << flag << none << false << true;
    // The label names Flga, which the report does not declare, so construction fails even though
    // the run sets Flag.
    QTest::newRow("misspelt-condition-fails") << false << "Flga" << "" << flag << none << true << false;
    QTest::newRow("misspelt-condition-in-a-child-fails") << true << "Flga" << "" << flag << none << true << false;
    QTest::newRow("misspelt-picture-fails") << false << "" << "Logoo" << none << none << true << false;
    // The run may set or supply only names the report declares; "Other" is neither condition nor
    // picture of the layout.
    QTest::newRow("run-setting-an-undeclared-condition-fails") << false << "" << "" << QStringList{"Other"} << none << true << false;
    QTest::newRow("run-supplying-an-undeclared-picture-fails") << false << "" << "" << none << QStringList{"Other"} << true << false;
}

// Which elements print is declared with the layout: an element shown under a
// condition prints in the runs where it holds, and a name that nothing declares
// fails before anything is composed, whichever side spells it.
void TestEngine::shownWhenAndPicturesAreDeclared()
{
    QFETCH(bool, inChild);
    QFETCH(QString, shownWhen);
    QFETCH(QString, picture);
    QFETCH(QStringList, runConditions);
    QFETCH(QStringList, runPictures);
    QFETCH(bool, fails);
    QFETCH(bool, labelPrinted);

    const MemoryTable rows = rowsOf({{1, QStringLiteral("a"), 1}});
    auto report = smallReport();
    // The names the layout declares; elements and runs are checked against these.
    report->conditions = {QStringLiteral("Flag")};
    report->pictures = {QStringLiteral("Logo")};
    Element label = Element::label(QStringLiteral("flagged"), QStringLiteral("Flagged"), 0, 0, 30, 5, kBody, Align::Left);
    label.shownWhen = shownWhen;
    auto child = std::make_unique<ReportDefinition>();
    child->detail.heightMm = 5;
    if (inChild) {
        child->detail.elements = {label};
        // The child report is reached through a subreport in the summary, where the label is in
        // its detail.
        report->summary.elements = {Element::subReport(QStringLiteral("sub"), 0, 0, 0, 80, 5)};
    } else {
        report->pageFooter.elements.push_back(label);
    }
    // A child definition is added in both cases, together with its data at 908, so the two cases
    // differ only in where the label sits.
    report->children.push_back(std::move(child));
    // The image's picture name comes from the row, and it is empty in several rows.
    report->pageHeader.elements.push_back(Element::imageBox(QStringLiteral("image"), picture, 60, 0, 10, 5));

    ReportData data{rows};
    data.children.push_back(rowsOf({{1, QStringLiteral("b"), 1}}));
    for (const QString &condition : runConditions)
        data.setCondition(condition, true);
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::black);
    for (const QString &name : runPictures)
        data.pictures.insert(name, logo);

    if (fails) {
        // Construction alone throws; composition is never reached.
        QVERIFY_THROWS_EXCEPTION(EngineError, ComposedReport(*report, data));
        return;
    }
    ComposedReport run(*report, data);
    run.composeAll();
    QCOMPARE(run.pageCount(), 1);
    QCOMPARE(run.pages().front().firstNamed(QStringLiteral("flagged")) != nullptr, labelPrinted);
    // The image prints only when it names a picture and the run supplies one.
    QCOMPARE(run.pages().front().firstNamed(QStringLiteral("image")) != nullptr, !picture.isEmpty() && !runPictures.isEmpty());
}













void TestEngine::foldingIgnoresCaseAndAccents_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("folded");
    QTest::newRow("accents-and-cedilla-dropped") << QStringLiteral("Assunção") << QStringLiteral("assuncao");
    QTest::newRow("capitals-lowered") << QStringLiteral("SÃO JOSÉ DO RIO PRETO") << QStringLiteral("sao jose do rio preto");
    QTest::newRow("combining-marks-dropped") << QStringLiteral("Assunc\u0327a\u0303o") << QStringLiteral("assuncao");
    // The ordinal ª spells out to a, and the no-break space becomes an ordinary space.
    QTest::newRow("compatibility-forms-spelt-out") << QStringLiteral("1ª Região\u00a0Sul") << QStringLiteral("1a regiao sul");
    // Digits and pattern characters come through unchanged, which lets search treat them
    // literally.
    QTest::newRow("digits-and-pattern-characters-unchanged") << QStringLiteral("104324-104327 (a.b*)")
                                                             << QStringLiteral("104324-104327 (a.b*)");
}

void TestEngine::foldingIgnoresCaseAndAccents()
{
    QFETCH(QString, original);
    QFETCH(QString, folded);
    const FoldedText text = FoldedText::fold(original);
    QCOMPARE(text.text, folded);
    // Every folded character points back at the character it comes from.
    for (int i = 0; i < text.text.size(); ++i) {
        // originOf maps a folded index back to an index in the original, even where folding
        // dropped combining marks in between.
        const int origin = text.originOf(i);
        QVERIFY(origin >= 0 && origin < original.size());
        // Folding the origin character alone must give the folded character, so every mapping
        // points at the right source.
        QVERIFY2(FoldedText::folded(original.mid(origin, 1)).contains(text.text.at(i)),
                 qPrintable(QStringLiteral("%1 from %2").arg(text.text.at(i)).arg(original.at(origin))));
    }
}

namespace {

// Lot 1 fills page 1; lots 2 and 3 stand on page 2. The header prints "Head" on both.
MemoryTable searchRows()
{
    QList<std::tuple<int, QString, int>> list;
    list.append({1, QStringLiteral("José Assunção"), 1});
    list.append({1, QStringLiteral("GTA 104324-104327"), 1});
    for (int i = 0; i < 10; ++i)
        list.append({1, QStringLiteral("linha"), 1});
    list.append({2, QStringLiteral("a.b*c (x) assuncao"), 1});
    list.append({3, QStringLiteral("primeira parte segunda parte"), 1});
    return rowsOf(list);
}

QStringList matchedTexts(const ComposedReport &run, const std::vector<TextHit> &hits)
{
    QStringList texts;
    for (const TextHit &hit : hits) {
        const PlacedItem &item = run.pages()[size_t(hit.pageIndex)].items[size_t(hit.itemIndex)];
        // Lines are joined with one space, so a hit's start and length count a line break as one
        // character; the across-a-line-break row depends on this.
        texts << QStringLiteral("%1:%2").arg(hit.pageIndex + 1).arg(item.lines.join(QLatin1Char(' ')).mid(hit.start, hit.length));
    }
    return texts;
}

} // namespace

void TestEngine::searchFindsPlainTextInComposedPages_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QStringList>("found"); // page:text, in reading order
    QTest::newRow("accents-and-case-ignored") << QStringLiteral("ASSUNCAO") << QStringList{"1:Assunção", "2:assuncao"};
    QTest::newRow("typed-accents-find-plain-text") << QStringLiteral("assunção") << QStringList{"1:Assunção", "2:assuncao"};
    // 104327 is written literally at the end of the range, and only those digits are marked.
    QTest::newRow("guide-number-inside-a-range") << QStringLiteral("104327") << QStringList{"1:104327"};
    // 104325 is not written anywhere but falls within 104324 to 104327, so the whole range text is
    // marked.
    QTest::newRow("guide-number-held-by-a-range-marks-the-range") << QStringLiteral("104325") << QStringList{"1:104324-104327"};
    QTest::newRow("number-past-the-range-not-found") << QStringLiteral("104328") << QStringList{};
    // Seven digits are a different length from the range's ends, so the range does not hold this
    // number.
    QTest::newRow("number-of-other-length-not-in-the-range") << QStringLiteral("1043250") << QStringList{};
    QTest::newRow("pattern-characters-are-literal") << QStringLiteral("b*c (x") << QStringList{"2:b*c (x"};
    // The pattern characters are searched literally; no text contains ".*", so there is no hit.
    QTest::newRow("dot-star-is-no-pattern") << QStringLiteral(".*") << QStringList{};
    QTest::newRow("caption-on-every-page") << QStringLiteral("head") << QStringList{"1:Head", "2:Head"};
    // The memo breaks after "primeira parte"; the hit runs from the first line onto the second.
    QTest::newRow("across-a-line-break") << QStringLiteral("parte segunda") << QStringList{"2:parte segunda"};
    QTest::newRow("not-found") << QStringLiteral("zebu") << QStringList{};
    QTest::newRow("empty-finds-nothing") << QString() << QStringList{};
}

void TestEngine::searchFindsPlainTextInComposedPages()
{
    QFETCH(QString, needle);
    QFETCH(QStringList, found);
    const MemoryTable rows = searchRows();
    auto report = smallReport();
    // Element 0 is the detail memo; at 30 mm wide the last row wraps into two lines.
    report->detail.elements[0].widthMm = 30; // "primeira parte segunda parte" wraps
    ComposedReport run(*report, ReportData{rows});
    run.composeAll();
    QCOMPARE(run.pageCount(), 2);

    ReportSearch search;
    QCOMPARE(matchedTexts(run, search.find(run, needle)), found);
    // Again from the folded pages kept, and from page 2 on only.
    QCOMPARE(search.indexedPages(), needle.isEmpty() ? 0 : 2);
    QCOMPARE(matchedTexts(run, search.find(run, needle)), found);
    QStringList onPage2;
    for (const QString &hit : std::as_const(found))
        if (hit.startsWith(QStringLiteral("2:")))
            onPage2 << hit;
    // The third argument is the 0-based page to start at, so only hits on page 2 remain.
    QCOMPARE(matchedTexts(run, search.find(run, needle, 1)), onPage2);
}

void TestEngine::hitBoxesStandOnTheirCharacters()
{
    const MemoryTable rows = searchRows();
    auto report = smallReport();
    report->detail.elements[0].widthMm = 30;
    ComposedReport run(*report, ReportData{rows});
    run.composeAll();
    ReportSearch search;

    // A word after others on its line: from the end of what precedes it to the end of
    // the word, as the line is painted.
    const std::vector<TextHit> word = search.find(run, QStringLiteral("assuncao"));
    // Lot 1's "Assunção" on page 1 and lot 2's "assuncao" on page 2.
    QCOMPARE(int(word.size()), 2);
    const Page &page1 = run.pages()[0];
    const PlacedItem &owner = page1.items[size_t(word[0].itemIndex)];
    const QList<QRectF> boxes = search.rectsMm(page1, word[0]);
    QCOMPARE(boxes.size(), 1);
    // The box runs from the width of "José " to the width of "José Assunção", both measured from
    // the item's left edge.
    const double before = m_measurer.widthMm(QStringLiteral("José "), kBody);
    const double through = m_measurer.widthMm(QStringLiteral("José Assunção"), kBody);
    QVERIFY(std::abs(boxes[0].left() - (owner.boxMm.left() + before)) < kToleranceMm);
    QVERIFY(std::abs(boxes[0].right() - (owner.boxMm.left() + through)) < kToleranceMm);
    // The word is on the item's first line, so the box shares its top.
    QVERIFY(std::abs(boxes[0].top() - owner.boxMm.top()) < kToleranceMm);

    // A hit over a line break: one box on each line, one line apart.
    const std::vector<TextHit> split = search.find(run, QStringLiteral("parte segunda"));
    QCOMPARE(int(split.size()), 1);
    const Page &page2 = run.pages()[1];
    const PlacedItem &memo = page2.items[size_t(split[0].itemIndex)];
    QCOMPARE(memo.lines.size(), 2);
    const QList<QRectF> parts = search.rectsMm(page2, split[0]);
    QCOMPARE(parts.size(), 2);
    // The second box sits exactly one line height below the first.
    QVERIFY(std::abs(parts[1].top() - parts[0].top() - memo.lineHeightMm) < kToleranceMm);
    // The continuation starts at the memo's left edge and is as wide as "segunda".
    QVERIFY(std::abs(parts[1].left() - memo.boxMm.left()) < kToleranceMm);
    QVERIFY(std::abs(parts[1].width() - m_measurer.widthMm(QStringLiteral("segunda"), kBody)) < kToleranceMm);
}

void TestEngine::cutTextsAreListedWithPageAndWholeText()
{
    // 100 x 100 mm, margins 10: the body runs from 20 to 80 mm. Lot 1 (12 rows of 4 mm
    // and its 5 mm footer) fills page 1; lot 2 goes to page 2, where each of its texts
    // is cut in one way: a field wider than its box, a text growing left past the
    // paper, and a memo wrapped below its fixed-height footer.
    MemoryTable rows({QStringLiteral("LOT"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    for (int i = 0; i < 12; ++i)
        rows.appendRow({1, QStringLiteral("curto"), QStringLiteral("b"), QStringLiteral("c")});
    const QString wide = QStringLiteral("um texto bem mais largo que a caixa");
    const QString offPaper = QStringLiteral("Serviço de Inspeção Federal número 4507 - Estabelecimento de abate");
    const QString wrapped = QStringLiteral("linha um linha dois linha três linha quatro");
    // Lot 2's one row carries the three texts that are each cut in a different way.
    rows.appendRow({2, wide, offPaper, wrapped});

    auto report = std::make_unique<ReportDefinition>();
    report->name = QStringLiteral("cuts");
    report->page = PageSetup{100, 100, 10, 10, 10, 10};
    report->groupField = QStringLiteral("LOT");
    report->pageHeader.heightMm = 10;
    report->detail.dynamic = true;
    // Right-aligned and grown leftward from its right edge, the long text runs past the paper's
    // left edge.
    Element rightFixed = Element::dataField(QStringLiteral("campoDireita"), QStringLiteral("B"), 40, 0, 20, 4, kBody, Align::Right);
    rightFixed.sizedToTextFromRight = true;
    rightFixed.heading = QStringLiteral("Inspeção");
    report->detail.elements = {
        Element::dataField(QStringLiteral("campoCurto"), QStringLiteral("A"), 0, 0, 20, 4, kBody, Align::Left),
        rightFixed,
    };
    report->groupFooter.heightMm = 5;
    report->groupFooter.elements = {
        Element::memo(QStringLiteral("rodapeMemo"), QStringLiteral("C"), 0, 0, 40, 4, kBody, Align::Left)};
    report->pageFooter.heightMm = 10;
    ComposedReport run(*report, ReportData{rows});
    run.composeAll();
    QCOMPARE(run.pageCount(), 2);

    QStringList listed;
    for (const CutText &cut : run.cutTexts())
        listed << QStringLiteral("%1|%2|%3|%4|%5").arg(cut.element, cut.heading).arg(cut.pageNumber).arg(int(cut.reason)).arg(cut.text);
    // Each goes by its heading; an element without one, by its name.
    const QStringList expected = {
        QStringLiteral("campoCurto|campoCurto|2|%1|%2").arg(int(CutText::Reason::WiderThanBox)).arg(wide),
        QStringLiteral("campoDireita|Inspeção|2|%1|%2").arg(int(CutText::Reason::OffPaper)).arg(offPaper),
        QStringLiteral("rodapeMemo|rodapeMemo|2|%1|%2").arg(int(CutText::Reason::BelowFixedBand)).arg(wrapped),
    };
    QCOMPARE(listed, expected);

    // The pages print as laid out: the cut field keeps its whole line, clipped when painted.
    const PlacedItem *field = run.pages()[1].firstNamed(QStringLiteral("campoCurto"));
    // The cut field keeps its whole text in lines and is only clipped at its box when painted.
    QVERIFY(field && field->clipToBox);
    QCOMPARE(field->lines, QStringList{wide});

    // Composed in steps for the screen: the same list.
    ComposedReport stepped(*report, ReportData{rows});
    QSignalSpy finished(&stepped, &PageSource::finished);
    stepped.start();
    QVERIFY(finished.wait(testsupport::EventWaitMs));
    // Composing in steps lists the same three cuts.
    QCOMPARE(int(stepped.cutTexts().size()), 3);
}



// Cuts as a person is told of them: one group per heading and text, in the order each
// first appears, with its pages in order and each once, written as ranges.
void TestEngine::cutTextsGroupByHeadingAndText_data()
{
    QTest::addColumn<QStringList>("cuts");   // "heading|page|text"
    QTest::addColumn<QStringList>("groups"); // "heading|pages|text"
    QTest::newRow("one-cut") << QStringList{"Empresa|3|Alfa"} << QStringList{"Empresa|3|Alfa"};
    QTest::newRow("same-text-on-every-page-is-one-group")
        << QStringList{"Empresa|1|Alfa", "Empresa|2|Alfa", "Empresa|3|Alfa", "Empresa|4|Alfa"}
        << QStringList{"Empresa|1–4|Alfa"};
    // Pages 5, 6 and 7 form a run of three, joined with an en dash; 9 and 10 are only two, so they
    // are listed apart.
    QTest::newRow("runs-of-three-or-more-joined-two-listed-apart")
        << QStringList{"GTA|3|1-9", "GTA|5|1-9", "GTA|6|1-9", "GTA|7|1-9", "GTA|9|1-9", "GTA|10|1-9"}
        << QStringList{"GTA|3, 5–7, 9, 10|1-9"};
    // The pages are sorted and the repeated 3 is kept once, giving 3 and then the run 5 to 7.
    QTest::newRow("pages-in-any-order-and-repeated-are-sorted-once")
        << QStringList{"GTA|7|x", "GTA|3|x", "GTA|6|x", "GTA|3|x", "GTA|5|x"} << QStringList{"GTA|3, 5–7|x"};
    // Ana and Bia each form a group, in the order each first appears, and Ana's pages gather as
    // "2, 4".
    QTest::newRow("other-text-of-the-same-field-is-another-group")
        << QStringList{"Pecuarista|2|Ana", "Pecuarista|2|Bia", "Pecuarista|4|Ana"}
        << QStringList{"Pecuarista|2, 4|Ana", "Pecuarista|2|Bia"};
    QTest::newRow("same-text-of-another-field-is-another-group")
        << QStringList{"Pecuarista|1|Vale Verde", "Propriedade Rural|1|Vale Verde"}
        << QStringList{"Pecuarista|1|Vale Verde", "Propriedade Rural|1|Vale Verde"};
    // No cuts, no groups.
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestEngine::cutTextsGroupByHeadingAndText()
{
    QFETCH(QStringList, cuts);
    QFETCH(QStringList, groups);
    // Builds CutText entries from "heading|page|text" strings, all under the element name
    // ppDBText1.
    const std::vector<CutText> list = testsupport::cutTextsOf(cuts, QStringLiteral("ppDBText1"));
    QStringList grouped;
    for (const CutTextGroup &group : CutTextGroup::grouped(list))
        grouped << QStringList{group.heading, group.pagesText(), group.text}.join(QLatin1Char('|'));
    QCOMPARE(grouped, groups);
}

// Unlike the data tests, these need a GUI application for fonts, images and printing.
QTEST_MAIN(TestEngine)
#include "tst_engine.moc"
