// A run of the report reads the database before its pages are composed: its pages, its
// workbook and its archive's facts come out the same when the connection is gone while
// they are made, and the run's steps decide the emission date and the reasons legend.
#include "reportdatacases.h"
#include "reportdatafixture.h"

#include "data/connection.h"
#include "engine/composedreport.h"
#include "outputs/pdfarchive.h"
#include "reports/r01/r01report.h"
#include "reports/r01/r01workbook.h"
#include "support/testdatabases.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace reportdatatest;

namespace {

// Every placed item of every page as text; the run's date and time (which moves from
// one run to the next) by its box only.
QStringList pageItems(const engine::ComposedReport &run)
{
    // Each entry holds the page number counted from one, the item's name, its box in millimetres
    // as left,top,width,height with three decimals, then its lines joined by '/'. For example,
    // item "a" on the first page at 10,20, 30 mm wide and 4 mm high, with lines "x" and "y", gives
    // "1 a 10.000,20.000,30.000,4.000 x/y".
    QStringList items;
    for (size_t page = 0; page < run.pages().size(); ++page)
        for (const engine::PlacedItem &item : run.pages()[page].items) {
            const QRectF &box = item.boxMm;
            QString text = QStringLiteral("%1 %2 %3,%4,%5,%6")
                               .arg(page + 1)
                               .arg(item.name)
                               .arg(box.left(), 0, 'f', 3)
                               .arg(box.top(), 0, 'f', 3)
                               .arg(box.width(), 0, 'f', 3)
                               .arg(box.height(), 0, 'f', 3);
            if (item.name != QLatin1String("ppSystemVariable1"))
                text += QLatin1Char(' ') + item.lines.join(QLatin1Char('/'));
            items << text;
        }
    return items;
}

// Returns true on the first page whose firstNamed finds the name, so a run with no pages yields
// false.
bool printsItem(const engine::ComposedReport &run, const QString &name)
{
    for (const engine::Page &page : run.pages())
        if (page.firstNamed(name))
            return true;
    return false;
}

using Build = void (*)(Day &);

} // namespace

// Registering these types lets the data table carry a builder function pointer and an engine
// dialect through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(data::Dialect)

class TestR01Run : public QObject
{
    Q_OBJECT

private slots:
    void runComposesWithoutTheDatabase_data();
    void runComposesWithoutTheDatabase();

private:
    // Holds the reference database and every row's workbook. It lives as long as the test object,
    // so all data rows write into the same folder.
    QTemporaryDir m_dir;
};

void TestR01Run::runComposesWithoutTheDatabase_data()
{
    QTest::addColumn<data::Dialect>("dialect");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Build>("build");
    QTest::addColumn<int>("company"); // company 1 prints the emission date, company 2 does not
    QTest::addColumn<bool>("reasonsLegend");
    for (data::Dialect d : testsupport::engines()) {
        const QString engine = testsupport::engineName(d);
        // Tags read "engine/case", so each case appears once per engine. The lambda returns a
        // pointer to the new row so that "*row(...) << ..." streams the columns into it.
        auto row = [&](const char *name) { return &QTest::newRow(qPrintable(engine + QLatin1Char('/') + QLatin1String(name))); };
        *row("reasons-and-emission-date") << d << QDate(2026, 5, 11) << Build(disqualifiedGuideTwoReasons) << 1 << true;
        *row("no-reasons-no-emission-date") << d << QDate(2026, 5, 12) << Build(destinationsWithAndWithoutPriority) << 2 << false;
    }
}

void TestR01Run::runComposesWithoutTheDatabase()
{
    QFETCH(data::Dialect, dialect);
    QFETCH(QDate, date);
    QFETCH(Build, build);
    QFETCH(int, company);
    QFETCH(bool, reasonsLegend);
    R01_REQUIRE_ENGINE(dialect);

    const std::unique_ptr<data::Connection> database =
        referenceDatabase(dialect, testsupport::engineName(dialect), m_dir);
    data::Connection &connection = *database;
    Day day(connection, date, 1000000);
    build(day);
    r01::R01Report report(connection);
    report.prepare(r01::RunParameters{MainLine, date, false}, r01::ProductionLine{MainLine, company, QString()});

    // The run composed while connected is the reference the offline run's pages must match.
    const std::unique_ptr<engine::ComposedReport> composedOnline = report.createRun();
    composedOnline->composeAll();

    // The second run is created while the connection is still open, so whatever it reads happens
    // here; only its composition comes after the close.
    const std::unique_ptr<engine::ComposedReport> run = report.createRun();
    connection.close();
    int connects = 0;
    // From here on, any reconnect bumps the counter and throws. A composition, workbook or archive
    // that reached the database would therefore fail the test.
    connection.setAfterConnect([&connects](data::Connection &) {
        ++connects;
        throw std::runtime_error("the composition went back to the database");
    });
    run->composeAll();
    // The data tag holds a '/', replaced by '-' so each row writes one file directly in the folder
    // rather than a path into a subfolder.
    const QString book = m_dir.filePath(QStringLiteral("offline-%1.xlsx").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char('/'), QLatin1Char('-'))));
    r01::R01Workbook::writeReport(report.run(), book);
    const outputs::PdfArchive facts = r01::R01Report::archive(report.run(), QDateTime::currentDateTime());
    QCOMPARE(connects, 0);
    QVERIFY(!connection.isConnected());
    QVERIFY(QFileInfo(book).size() > 0);
    QStringList factTexts;
    for (const outputs::PdfArchive::Property &property : facts.properties)
        factTexts << property.name + QLatin1Char('=') + property.value;
    // The archive's facts must include a "linhas" entry equal to the run's row count. On failure
    // the message lists every fact as name=value.
    QVERIFY2(factTexts.contains(QStringLiteral("linhas=%1").arg(report.run().rows().rowCount())), qPrintable(factTexts.join(QLatin1Char(' '))));
    QVERIFY(report.run().hasRows());

    QVERIFY(run->pageCount() >= 1);
    QCOMPARE(pageItems(*run), pageItems(*composedOnline));
    QCOMPARE(printsItem(*run, QStringLiteral("ppLabel3")), company == 1);
    QCOMPARE(printsItem(*run, QStringLiteral("ppSystemVariable1")), company == 1);
    QCOMPARE(printsItem(*run, QStringLiteral("ppLabel21")), reasonsLegend);
    QVERIFY(printsItem(*run, QStringLiteral("ppLabel24"))); // the destinations legend is always there
}

QTEST_MAIN(TestR01Run)
#include "tst_r01run.moc"
