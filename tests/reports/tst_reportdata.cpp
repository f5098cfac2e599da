/*
 * Checks what the r01 report reads from each test engine: its rows, its constant columns, the
 * production-line list, both legends, the staging table and the emission flag. Every test pairs a
 * _data function with a test function. The _data function adds one row per engine through
 * addEngineRows. The test function fetches its columns, builds the day it needs with buildDay on
 * that engine's shared reference database, and reads a run through r01::R01Data::read. The
 * database persists across all rows and tests, so every built day here has its own date, and
 * productionLines sets the session company to 1 again before it compares.
 */
#include "tst_reportdata.h"

#include "reportdatacases.h"
#include "reportrender.h"

#include "data/connection.h"
#include "data/hostroutines.h"
#include "data/query.h"
#include "data/sharedroutines.h"
#include "hostdbsetup/demogenerator.h"
#include "hostdbsetup/schemainstaller.h"
#include "hostdb/sqliteroutines.h"
#include "reports/r01/fields.h"
#include "reports/r01/r01data.h"
#include "reports/r01/r01statements.h"
#include "support/testdatabases.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QTest>

#include <sqlite3.h>

#include <cmath>
#include <map>

using namespace reportdatatest;



// Each expected string is one report row, rendered by reportdatatest::reportRows with its fields
// joined by '|'. An empty list would mean the run holds no rows.
void TestReportData::reportRows_data()
{
    QTest::addColumn<data::Dialect>("dialect");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Build>("build");
    QTest::addColumn<bool>("everyGuideNumber");
    QTest::addColumn<QStringList>("expected");

    addEngineRows([](data::Dialect d, const QString &engine) {
        auto row = [&](const char *name) { return &QTest::newRow(qPrintable(engine + QLatin1Char('/') + QLatin1String(name))); };
        *row("one-row-sequence-shows-every-text-and-trimmed-nc") << d << QDate(2026, 2, 1) << Build(oneRowShowsEveryText) << false
            << QStringList{QStringLiteral("7|1|7|C1|01/02/2026 06:40|João Pecuarista|Fazenda Boa Vista|Ourinhos-SP|3|1|4|ME|5001|1 - LE|1")};
        // Build is a plain function pointer, so a lambda capturing n could not convert to it. Each
        // count therefore has its own captureless lambda, picked by sequences[n - 2].
        const Build sequences[] = {[](Day &day) { sequenceOfRows(day, 2); }, [](Day &day) { sequenceOfRows(day, 3); },
                                   [](Day &day) { sequenceOfRows(day, 4); }, [](Day &day) { sequenceOfRows(day, 5); }};
        // The expected middle row is (n + 1) / 2 in integer division: 2 rows give 1, 3 give 2, 4
        // give 2 and 5 give 3.
        const int middles[] = {1, 2, 2, 3};
        for (int n = 2; n <= 5; ++n) {
            // Each count gets its own day, from 3 February for n = 2 up to 6 February for n = 5,
            // so no sequence shares a date with another case.
            const QDate date(2026, 2, 1 + n);
            *row(qPrintable(QStringLiteral("sequence-of-%1-rows-middle-is-row-%2").arg(n).arg(middles[n - 2])))
                << d << date << sequences[n - 2] << false << middleRowCase(n, middles[n - 2], date.toString(QStringLiteral("dd/MM/yyyy")));
        }
        *row("guide-with-records-counts-animals-other-guide-counts-pens-never-both") << d << QDate(2026, 2, 10) << Build(perAnimalOrPenAllocation) << false
            << QStringList{QStringLiteral("1|1|1|C1, C2|10/02/2026 07:15|João Pecuarista|Fazenda Boa Vista|Ourinhos-SP|6|2|8|ME|5001-5002|∅|1")};
        *row("sex-neither-m-nor-f-adds-nothing-and-empty-rows-go") << d << QDate(2026, 2, 11) << Build(sexNeitherMaleNorFemale) << false
            << QStringList{QStringLiteral("1|1|1|C1|11/02/2026 06:40|João Pecuarista|Fazenda Boa Vista|Ourinhos-SP|1|0|1|ME|5001|∅|1")};
        *row("unclassified-or-missing-destination-left-out") << d << QDate(2026, 2, 12) << Build(destinationsUnclassifiedOrMissing) << false
            << QStringList{QStringLiteral("3|1|3|C1|12/02/2026 06:40|João Pecuarista|Fazenda Boa Vista|Ourinhos-SP|0|1|1|ME|5001|∅|1")};
        *row("destination-without-priority-sorts-as-99") << d << QDate(2026, 2, 13) << Build(destinationWithoutPriority) << false
            << QStringList{QStringLiteral("1|1|1|C1|13/02/2026 06:40|João Pecuarista|Fazenda Boa Vista|Ourinhos-SP|0|1|1|ME|5001|∅|1"),
                           QStringLiteral("1|2| | |∅| | | |1|0|1|CH|∅| |99")};
        *row("property-without-postal-code-or-city-contributes-nothing") << d << QDate(2026, 2, 14) << Build(propertyWithoutPostalCodeOrCity) << false
            << QStringList{QStringLiteral("1|1|1|C1, C2, C3|14/02/2026 06:40|João Pecuarista|Fazenda Boa Vista|Ourinhos-SP|1|0|1|ME|5001-5003|∅|1")};
        *row("owner-from-lot-order-entity-order-owner-or-none") << d << QDate(2026, 2, 15) << Build(ownerFromEachSource) << false
            << QStringList{QStringLiteral("1|1|1|C1|15/02/2026 06:40|João Pecuarista|Fazenda Boa Vista|Ourinhos-SP|1|0|1|ME|5001|∅|1"),
                           QStringLiteral("2|1|2|C1|15/02/2026 06:40|Pedro Assessor|Fazenda Boa Vista|Ourinhos-SP|1|0|1|ME|5002|∅|1"),
                           QStringLiteral("3|1|3|C1|15/02/2026 06:40|Maria Proprietária|Fazenda Boa Vista|Ourinhos-SP|1|0|1|ME|5003|∅|1"),
                           QStringLiteral("4|1|4|C1|15/02/2026 06:40|∅|Fazenda Boa Vista|Ourinhos-SP|1|0|1|ME|5004|∅|1")};
        *row("guide-ranges") << d << QDate(2026, 2, 16) << Build(hundredGuides) << false
            << QStringList{QStringLiteral("1|1|1|C1|16/02/2026 06:40|João Pecuarista|Fazenda Boa Vista|Ourinhos-SP|100|0|100|ME|100000-100099|∅|1")};
        *row("every-guide-number-cut-at-500-characters") << d << QDate(2026, 2, 17) << Build(hundredGuides) << true
            << QStringList{QStringLiteral("1|1|1|C1|17/02/2026 06:40|João Pecuarista|Fazenda Boa Vista|Ourinhos-SP|100|0|100|ME|") + guideList(100000, 100, 500)
                           + QStringLiteral("|∅|1")};
        *row("latest-arrival-across-months-and-years-to-the-minute") << d << QDate(2026, 3, 1) << Build(latestArrival) << false
            << QStringList{QStringLiteral("1|1|1|C1, C2, C3|01/03/2026 05:20|João Pecuarista|Fazenda Boa Vista|Ourinhos-SP|3|0|3|ME|5001-5003|∅|1")};
    });
}

void TestReportData::reportRows()
{
    QFETCH(data::Dialect, dialect);
    QFETCH(QDate, date);
    QFETCH(Build, build);
    QFETCH(bool, everyGuideNumber);
    QFETCH(QStringList, expected);
    R01_REQUIRE_ENGINE(dialect);

    // The returned Day is dropped, but the day's records stay in the engine's database under a
    // fresh id range.
    buildDay(dialect, date, build);
    r01::R01Data report(database(dialect));
    // The read takes the line, the day and whether every guide number is listed instead of ranges.
    // The rows "guide-ranges" and "every-guide-number-cut-at-500-characters" build the same
    // hundred guides and differ only in that flag.
    const r01::R01Run run = report.read({MainLine, date, everyGuideNumber}, mainLine());
    QCOMPARE(reportdatatest::reportRows(run.rows()), expected);
    // hasRows must be true exactly when at least one row is expected.
    QCOMPARE(run.hasRows(), !expected.isEmpty());
}

void TestReportData::constantColumns_data()
{
    QTest::addColumn<data::Dialect>("dialect");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Build>("build");
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("expected");
    addEngineRows([](data::Dialect d, const QString &engine) {
        // A captureless lambda converts to Build, so a one-off day needs no named builder.
        QTest::newRow(qPrintable(engine + QStringLiteral("/location-from-company-when-line-has-no-sif")))
            << d << QDate(2026, 3, 10) << Build([](Day &day) { day.animal(day.simpleGuide(1, ME), QStringLiteral("M")); }) << MainLine
            << QStringList{QStringLiteral("1 - Frigorífico Alfa"), QStringLiteral("1"), QStringLiteral("10 - Abate Bovinos"), QStringLiteral("10/03/2026 00:00"),
                           QStringLiteral("POSTGRES"), QStringLiteral("Serviço de Inspeção Federal - SIF 100 - Ourinhos-SP")};
        QTest::newRow(qPrintable(engine + QStringLiteral("/location-from-line-with-sif-and-place")))
            << d << QDate(2026, 3, 11) << Build(otherCompanyLine) << 14
            << QStringList{QStringLiteral("2 - Frigorífico Beta"), QStringLiteral("2"), QStringLiteral("14 - Abate Beta"), QStringLiteral("11/03/2026 00:00"),
                           QStringLiteral("POSTGRES"), QStringLiteral("Serviço de Inspeção Federal - SIF 201 - Unidade Beta")};
    });
}

void TestReportData::constantColumns()
{
    QFETCH(data::Dialect, dialect);
    QFETCH(QDate, date);
    QFETCH(Build, build);
    QFETCH(int, line);
    QFETCH(QStringList, expected);
    R01_REQUIRE_ENGINE(dialect);

    buildDay(dialect, date, build);
    r01::R01Data report(database(dialect));
    // The production line passed here always names company 1, yet the second row expects company
    // 2. The company columns therefore follow the line as read from the database, not this
    // argument.
    const r01::R01Run run = report.read({line, date, false}, r01::ProductionLine{line, 1, QString()});
    const engine::MemoryTable &table = run.rows();
    QCOMPARE(table.rowCount(), 1);
    // Field names are upper-cased first, so the comparison with r01::Fields::reportRow ignores how
    // each engine cases its column names.
    QStringList fields;
    for (const QString &field : table.fields())
        fields << field.toUpper();
    QCOMPARE(fields, r01::Fields::reportRow());
    const auto value = [&table](const char *field) { return table.value(0, QString::fromLatin1(field)); };
    // CODIGO_EMPRESA and P_DATA_ABATE go through the text and dateTimeText helpers rather than
    // toString, so a number or date-time value is compared as the expected text.
    QCOMPARE((QStringList{value("EMPRESA").toString(), text(value("CODIGO_EMPRESA")), value("LINHA_PRODUCAO").toString(),
                          dateTimeText(value("P_DATA_ABATE")), value("USUARIO").toString(), value("SIF").toString()}),
             expected);

    // How the engine types the derived rows' columns, which the run read as they are.
    data::Query rows(database(dialect), r01::Q_Relatorio());
    rows.open();
    QCOMPARE(rows.rowCount(), 1);
    // Of the checked derived columns, the four numeric ones must come back as Float on every
    // engine, and SEQUENCIA_QUEBRA must not.
    QCOMPARE(rows.field(QStringLiteral("CODIGO_EMPRESA")).type(), data::FieldType::Float);
    QCOMPARE(rows.field(QStringLiteral("QUANTIDADE_TOTAL")).type(), data::FieldType::Float);
    QCOMPARE(rows.field(QStringLiteral("INDICE_SEQUENCIA")).type(), data::FieldType::Float);
    QCOMPARE(rows.field(QStringLiteral("PRIORIDADE")).type(), data::FieldType::Float);
    QVERIFY(rows.field(QStringLiteral("SEQUENCIA_QUEBRA")).type() != data::FieldType::Float);
}

void TestReportData::productionLines_data()
{
    QTest::addColumn<data::Dialect>("dialect");
    // The company is a double because setFloat hands it to the session routine in productionLines.
    QTest::addColumn<double>("company");
    QTest::addColumn<QStringList>("expected");
    addEngineRows([](data::Dialect d, const QString &engine) {
        // Lines 11 (inactive), 12 (not "M") and 13 (company 3, not visible) never appear.
        QTest::newRow(qPrintable(engine + QStringLiteral("/company-1-lines-first-each-group-by-name")))
            << d << 1.0 << QStringList{QStringLiteral("15|1|Abate Alfa Dois|1"), QStringLiteral("10|1|Abate Bovinos|1"), QStringLiteral("14|2|Abate Beta|2")};
        QTest::newRow(qPrintable(engine + QStringLiteral("/company-2-lines-first")))
            << d << 2.0 << QStringList{QStringLiteral("14|2|Abate Beta|1"), QStringLiteral("15|1|Abate Alfa Dois|2"), QStringLiteral("10|1|Abate Bovinos|2")};
    });
}

void TestReportData::productionLines()
{
    QFETCH(data::Dialect, dialect);
    QFETCH(double, company);
    QFETCH(QStringList, expected);
    R01_REQUIRE_ENGINE(dialect);

    data::Connection &c = database(dialect);
    // The routine is called through data::routineCall with :empresa bound to the company before
    // the statement opens, because the statement's order depends on the company the session holds.
    data::Query setCompany(c, data::routineCall(QStringLiteral("talvo"), QStringLiteral("pkg_talvo_set_empresa"), QStringLiteral(":empresa")));
    setCompany.setFloat(QStringLiteral("empresa"), company);
    setCompany.open();
    data::Query statement(c, r01::Q_LinhaProducao());
    statement.open();
    const QStringList lines = legendRows(statement, {QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DESCRICAO"),
                                                     QStringLiteral("CAMPO_ORDEM")});
    // The report's list: the same lines as values, in the same order.
    r01::R01Data report(c);
    QStringList values;
    // R01Data::lines is read while the session still holds this row's company, so its order can be
    // compared with the statement's.
    for (const r01::ProductionLine &line : report.lines())
        values << QStringLiteral("%1|%2|%3").arg(line.id).arg(line.company).arg(line.description);
    // The session company is set back to 1 before any QCOMPARE, because a failing comparison
    // returns at once and the connection is shared with later tests.
    setCompany.setFloat(QStringLiteral("empresa"), 1);
    setCompany.open();
    QCOMPARE(lines, expected);
    QStringList expectedValues;
    // section(0, 2) keeps id, company and description and drops CAMPO_ORDEM, which the values list
    // does not hold.
    for (const QString &line : expected)
        expectedValues << line.section(QLatin1Char('|'), 0, 2);
    QCOMPARE(values, expectedValues);
    // The statement's first SQL line must begin with this exact select text, marker comment
    // included.
    QVERIFY(statement.sqlLines().first().startsWith(QLatin1String("select /*PRG#8422*/ *")));
}

void TestReportData::legends_data()
{
    QTest::addColumn<data::Dialect>("dialect");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Build>("build");
    QTest::addColumn<QStringList>("destinations"); // SIGLA|DESCRICAO|QTDE
    QTest::addColumn<QStringList>("reasons");      // MOTIVO|DESCRICAO|QTDE
    addEngineRows([](data::Dialect d, const QString &engine) {
        auto row = [&](const char *name) { return &QTest::newRow(qPrintable(engine + QLatin1Char('/') + QLatin1String(name))); };
        *row("reason-summing-to-zero-is-not-listed") << d << QDate(2026, 4, 1) << Build(reasonSummingToZero)
            << QStringList{QStringLiteral("ME|Mercado Externo|1")} << QStringList{};
        *row("guide-with-fewer-records-than-heads-adds-difference-to-sb") << d << QDate(2026, 4, 2) << Build(declaredBeyondRecorded)
            << QStringList{QStringLiteral("ME|Mercado Externo|10")} << QStringList{QStringLiteral("1|Sem brinco|2")};
        *row("disqualified-guide-adds-its-heads-to-each-reason") << d << QDate(2026, 4, 3) << Build(disqualifiedGuideTwoReasons)
            << QStringList{QStringLiteral("ME|Mercado Externo|4")} << QStringList{QStringLiteral("2|Lesão|4"), QStringLiteral("4|Documento|4")};
        *row("record-with-its-guides-own-reason-not-counted") << d << QDate(2026, 4, 4) << Build(recordExcludedByGuideReason)
            << QStringList{QStringLiteral("ME|Mercado Externo|5")} << QStringList{QStringLiteral("4|Documento|2")};
        *row("sanitary-slaughter-once-per-classified-record") << d << QDate(2026, 4, 5) << Build(sanitarySlaughters)
            << QStringList{QStringLiteral("ME|Mercado Externo|1")} << QStringList{QStringLiteral("1|Tuberculose|2")};
        *row("sanitary-slaughters-weigh-their-own-lots-records") << d << QDate(2026, 4, 7) << Build(sanitarySlaughtersInTwoLots)
            << QStringList{QStringLiteral("ME|Mercado Externo|2")} << QStringList{QStringLiteral("1|Tuberculose|4")};
        *row("sanitary-slaughter-without-classified-record-not-listed") << d << QDate(2026, 4, 8) << Build(sanitarySlaughterWithoutClassifiedRecord)
            << QStringList{QStringLiteral("ME|Mercado Externo|1")} << QStringList{};
        *row("destination-without-priority-staged-but-not-listed") << d << QDate(2026, 4, 6) << Build(destinationsWithAndWithoutPriority)
            << QStringList{QStringLiteral("ME|Mercado Externo|1"), QStringLiteral("MI|Mercado Interno|2")} << QStringList{};
    });
}

void TestReportData::legends()
{
    QFETCH(data::Dialect, dialect);
    QFETCH(QDate, date);
    QFETCH(Build, build);
    QFETCH(QStringList, destinations);
    QFETCH(QStringList, reasons);
    R01_REQUIRE_ENGINE(dialect);

    buildDay(dialect, date, build);
    r01::R01Data report(database(dialect));
    const r01::R01Run run = report.read({MainLine, date, false}, mainLine());
    QCOMPARE(legendRows(run.destinationLegend(), {QStringLiteral("SIGLA"), QStringLiteral("DESCRICAO"), QStringLiteral("QTDE")}), destinations);
    QCOMPARE(legendRows(run.reasonsLegend(), {QStringLiteral("MOTIVO"), QStringLiteral("DESCRICAO"), QStringLiteral("QTDE")}), reasons);

    // The staged rows are the run's own totals per abbreviation.
    std::map<QString, double> totals;
    // The totals come from the run's own rows. std::map iterates its keys in ascending order, the
    // order the comparison expects from scratchRows; rows ME 1 and ME 3, for example, give
    // "4|ME|4".
    const engine::MemoryTable &rows = run.rows();
    for (int row = 0; row < rows.rowCount(); ++row)
        totals[rows.value(row, QStringLiteral("SIGLA")).toString()] += rows.value(row, QStringLiteral("QUANTIDADE_TOTAL")).toDouble();
    // QString::arg(double) prints a whole total as "4", not "4.0", matching the staged text.
    QStringList expectedScratch;
    for (const auto &[sigla, total] : totals)
        expectedScratch << QStringLiteral("4|%1|%2").arg(sigla).arg(total);
    QCOMPARE(scratchRows(database(dialect)), expectedScratch);
}

void TestReportData::stagingKeepsOnlyTheLastRun_data()
{
    QTest::addColumn<data::Dialect>("dialect");
    // Each engine gets one row, tagged with the engine's name alone.
    addEngineRows([](data::Dialect d, const QString &engine) { QTest::newRow(qPrintable(engine)) << d; });
}

void TestReportData::stagingKeepsOnlyTheLastRun()
{
    QFETCH(data::Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    data::Connection &c = database(dialect);
    buildDay(dialect, QDate(2026, 5, 10), destinationsWithAndWithoutPriority);
    buildDay(dialect, QDate(2026, 5, 11), declaredBeyondRecorded);
    insertRow(c, QStringLiteral("talvo.clausula_in"), {{"chave", 5}, {"caracter", QStringLiteral("outra")}, {"numero", 7}});

    // Key 5 holds a row inserted directly beside the report's key-4 rows. Each read below must
    // replace the key-4 rows and leave the key-5 row in place.
    r01::R01Data report(c);
    report.read({MainLine, QDate(2026, 5, 10), false}, mainLine());
    QCOMPARE(scratchRows(c), (QStringList{QStringLiteral("4|CH|2"), QStringLiteral("4|ME|1"), QStringLiteral("4|MI|2"), QStringLiteral("5|outra|7")}));
    report.read({MainLine, QDate(2026, 5, 11), false}, mainLine());
    // Reading 11 May drops all three rows of 10 May rather than adding to them, while the key-5
    // row remains.
    QCOMPARE(scratchRows(c), (QStringList{QStringLiteral("4|ME|10"), QStringLiteral("5|outra|7")}));
    // Listing every guide number changes no total.
    report.read({MainLine, QDate(2026, 5, 11), true}, mainLine());
    QCOMPARE(scratchRows(c), (QStringList{QStringLiteral("4|ME|10"), QStringLiteral("5|outra|7")}));
    // Called with key 5, the key of the row this test inserted.
    data::LimpaClausulaIn(c, 5);
}

void TestReportData::emissionFlag_data()
{
    QTest::addColumn<data::Dialect>("dialect");
    QTest::addColumn<qint64>("company");
    QTest::addColumn<bool>("expected");
    addEngineRows([](data::Dialect d, const QString &engine) {
        QTest::newRow(qPrintable(engine + QStringLiteral("/one-prints"))) << d << qint64(1) << true;
        QTest::newRow(qPrintable(engine + QStringLiteral("/null-does-not"))) << d << qint64(2) << false;
        QTest::newRow(qPrintable(engine + QStringLiteral("/no-row-does-not"))) << d << qint64(3) << false;
    });
}

void TestReportData::emissionFlag()
{
    QFETCH(data::Dialect, dialect);
    QFETCH(qint64, company);
    QFETCH(bool, expected);
    R01_REQUIRE_ENGINE(dialect);
    // Whatever the day holds: the flag is the company's, read for a day without rows too.
    r01::R01Data report(database(dialect));
    // 1 July has no built day in this database, so the run has no rows; hasRows is checked first
    // to make sure of that.
    const r01::R01Run run = report.read({MainLine, QDate(2026, 7, 1), false}, r01::ProductionLine{MainLine, company, QString()});
    QVERIFY(!run.hasRows());
    QCOMPARE(run.ImprimiDataEmissao(), expected);
}

// Both this file and tst_reportdata_cli.cpp define TestReportData's slots. This macro gives the
// one main, which runs them with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestReportData)
