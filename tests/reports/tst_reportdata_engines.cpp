// The per-lot text functions run once per lot and destination group on SQLite and not
// at all on the server (which works them out for the whole day at once), and the two
// engines give the same rows and legends for generated days.
#include "tst_reportdata.h"

#include "reportdatacases.h"
#include "reportrender.h"

#include "data/query.h"
#include "hostdbsetup/demogenerator.h"
#include "hostdbsetup/schemainstaller.h"
#include "hostdb/sqliteroutines.h"
#include "support/startup.h"
#include "reports/r01/r01data.h"
#include "reports/r01/r01statements.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QTest>

#include <sqlite3.h>

using namespace reportdatatest;

namespace {

// Two lots: the first with animals for two destinations (two groups), the second with
// one (one group); 18 animal records in all.
void threeGroupsOfEighteenAnimals(Day &day)
{
    const qint64 o = day.order();
    const qint64 l = day.lot(o, 1, ME);
    const qint64 r1 = day.receiving(o);
    day.allocation(l, r1, Boi, 6);
    const qint64 g1 = day.guide(r1, l, 5001);
    for (int i = 0; i < 6; ++i) {
        const qint64 a = day.animal(g1, QStringLiteral("M"));
        if (i < 4)
            day.animalHistory(a, QStringLiteral("LE"), MI);
    }
    const qint64 r2 = day.receiving(o);
    day.allocation(l, r2, Vaca, 3);
    const qint64 g2 = day.guide(r2, l, 5002);
    for (int i = 0; i < 3; ++i)
        day.animal(g2, QStringLiteral("F"));
    qint64 lot2 = 0;
    const qint64 g3 = day.simpleGuide(2, ME, &lot2);
    for (int i = 0; i < 9; ++i)
        day.animal(g3, QStringLiteral("M"));
}

const char *const PerLotFunctions[] = {"pkg_registro_abate_gta_lote_abate", "pkg_lote_abate_currais", "pkg_dia_motivo_nc_pre_abate"};

// Calls of the cattle module's functions made by one statement, as PostgreSQL's
// function statistics of the running transaction count them.
std::map<QString, qint64> postgresCalls(data::Connection &c, const std::function<void()> &statement)
{
    QSqlDatabase db = c.database();
    if (!db.transaction())
        qFatal("cannot begin: %s", qPrintable(db.lastError().text()));
    std::map<QString, qint64> calls;
    // The view also shows counts of earlier transactions not yet flushed to the
    // statistics: only the difference made by the statement counts.
    data::Query stats(c, QStringList{QStringLiteral("select funcname, calls from pg_stat_xact_user_functions where schemaname = 'talvo_pec'")});
    auto readStats = [&](qint64 sign) {
        stats.open();
        for (stats.first(); !stats.eof(); stats.next())
            calls[stats.field(QStringLiteral("funcname")).asString()] += sign * stats.field(QStringLiteral("calls")).asInteger();
    };
    try {
        c.executeScript(QStringLiteral("set local track_functions = 'all'"));
        readStats(-1);
        statement();
        readStats(+1);
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit())
        qFatal("cannot commit: %s", qPrintable(db.lastError().text()));
    return calls;
}

// SQLite: the per-lot functions of one session replaced by counting stand-ins.
std::map<QString, qint64> g_sqliteCalls;

void countCall(sqlite3_context *context, int, sqlite3_value **)
{
    ++g_sqliteCalls[QString::fromUtf8(static_cast<const char *>(sqlite3_user_data(context)))];
    sqlite3_result_text(context, "contado", -1, SQLITE_STATIC);
}

void replaceWithCounters(data::Connection &c)
{
    auto *handle = *static_cast<sqlite3 *const *>(c.database().driver()->handle().data());
    const int arguments[] = {3, 1, 4};
    for (int i = 0; i < 3; ++i) {
        static QByteArray names[3];
        names[i] = QByteArray("talvo_pec__") + PerLotFunctions[i];
        if (sqlite3_create_function_v2(handle, names[i].constData(), arguments[i], SQLITE_UTF8, const_cast<char *>(PerLotFunctions[i]),
                                       countCall, nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("cannot register %s", names[i].constData());
    }
}

} // namespace

void TestReportData::perLotFunctionsRunOncePerGroup_data()
{
    QTest::addColumn<data::Dialect>("dialect");
    addEngineRows([](data::Dialect d, const QString &engine) { QTest::newRow(qPrintable(engine + QStringLiteral("/run-derives-once"))) << d; });
}

// A run derives the day once for its rows, its staging and its legends.
void TestReportData::perLotFunctionsRunOncePerGroup()
{
    QFETCH(data::Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    const QDate date(2026, 6, 1);
    buildDay(dialect, date, threeGroupsOfEighteenAnimals);
    const r01::RunParameters parameters{MainLine, date, false};

    std::map<QString, qint64> calls;
    if (dialect == data::Dialect::Postgres) {
        data::Connection &c = database(dialect);
        r01::R01Data report(c);
        int rows = 0;
        calls = postgresCalls(c, [&] { rows = report.read(parameters, mainLine()).rows().rowCount(); });
        QCOMPARE(rows, 3);
        // The server works out the lot texts and every record's destination for the whole
        // day in the statement itself: only the cattle owner's name functions run, at most
        // once per group, and no routine runs per record.
        for (const auto &[function, count] : calls) {
            const qint64 allowed = function.startsWith(QLatin1String("pkg_lote_abate_nome_pecuarista")) ? 3 : 0;
            QVERIFY2(count <= allowed, qPrintable(QStringLiteral("%1 ran %2 times").arg(function).arg(count)));
        }
        return;
    } else {
        data::Connection counting(QStringLiteral("counting"));
        counting.setParam(QLatin1String(data::Connection::DatabaseParam), database(dialect).param(QLatin1String(data::Connection::DatabaseParam)));
        counting.setParam(QLatin1String(data::Connection::UserNameParam), QStringLiteral("postgres"));
        counting.open();
        hostdb::grantOwnerRights(counting);
        replaceWithCounters(counting);
        g_sqliteCalls.clear();
        r01::R01Data report(counting);
        QCOMPARE(report.read(parameters, mainLine()).rows().rowCount(), 3);
        calls = g_sqliteCalls;
    }
    for (const char *function : PerLotFunctions)
        QCOMPARE(calls[QString::fromLatin1(function)], qint64(3));
}

namespace {

struct EngineDay
{
    QStringList rows;
    QStringList destinations;
    QStringList reasons;
};

std::map<int, EngineDay> generatedDay(data::Dialect dialect, const hostdb::DemoOptions &options, const QTemporaryDir &dir)
{
    testsupport::startUp();
    data::Connection c(QStringLiteral("generated"));
    c.setParam(QLatin1String(data::Connection::DatabaseParam),
               testsupport::freshDatabase(dialect, QStringLiteral("tst_reportdata_generated"), dir));
    c.setParam(QLatin1String(data::Connection::UserNameParam), QStringLiteral("postgres"));
    c.open();
    hostdb::grantOwnerRights(c);
    hostdb::SchemaInstaller::install(c, QStringLiteral("TESTE0ROLE0PASSWORD0123456789"), false);
    hostdb::DemoGenerator(options).write(c);

    data::Query lines(c, data::bothDialects(QStringLiteral("select id_linha_producao from talvo_pcp.linha_producao order by 1")));
    lines.open();
    std::map<int, EngineDay> result;
    r01::R01Data report(c);
    for (lines.first(); !lines.eof(); lines.next()) {
        const int line = int(lines.field(QStringLiteral("id_linha_producao")).asInteger());
        for (bool everyNumber : {false, true}) {
            const r01::R01Run run = report.read({line, options.lastDay, everyNumber}, r01::ProductionLine{line, 1, QString()});
            EngineDay &day = result[line * 2 + int(everyNumber)];
            day.rows = allFields(run.rows());
            day.destinations = legendRows(run.destinationLegend(), {QStringLiteral("PRIORIDADE"), QStringLiteral("SIGLA"), QStringLiteral("DESCRICAO"), QStringLiteral("QTDE")});
            day.reasons = legendRows(run.reasonsLegend(), {QStringLiteral("MOTIVO"), QStringLiteral("DESCRICAO"), QStringLiteral("QTDE")});
        }
    }
    return result;
}

} // namespace

void TestReportData::enginesAgreeOnGeneratedDays()
{
    if (!testsupport::postgresAvailable())
        QSKIP("R01_TEST_PG is not set: no PostgreSQL server to compare with");
    QList<hostdb::DemoOptions> days;
    days << hostdb::DemoOptions(); // the demo day
    for (int i = 0; i < 20; ++i) {
        hostdb::DemoOptions options;
        options.seed = 1000 + quint64(i) * 7919;
        options.headPerDay = 60 + 13 * i;
        options.lastDay = QDate(2026, 1, 5).addDays(17 * i);
        days << options;
    }
    for (const hostdb::DemoOptions &options : days) {
        const QString label = QStringLiteral("seed %1, %2 head, %3").arg(options.seed).arg(options.headPerDay).arg(options.lastDay.toString(Qt::ISODate));
        const std::map<int, EngineDay> sqlite = generatedDay(data::Dialect::Sqlite, options, m_dir);
        const std::map<int, EngineDay> postgres = generatedDay(data::Dialect::Postgres, options, m_dir);
        QCOMPARE(sqlite.size(), postgres.size());
        int rows = 0;
        for (const auto &[key, day] : sqlite) {
            const EngineDay &other = postgres.at(key);
            if (day.rows != other.rows || day.destinations != other.destinations || day.reasons != other.reasons)
                qWarning("%s, line %d differs", qPrintable(label), key / 2);
            QCOMPARE(day.rows, other.rows);
            QCOMPARE(day.destinations, other.destinations);
            QCOMPARE(day.reasons, other.reasons);
            rows += int(day.rows.size());
        }
        QVERIFY2(rows > 0, qPrintable(label + QStringLiteral(": the generated day has no report rows")));
    }
}

void TestReportData::sqlitePlansNeedNoStatistics_data()
{
    QTest::addColumn<bool>("derivation");
    QTest::newRow("derivation") << true;
    QTest::newRow("reasons-legend") << false;
}

// A database copied from elsewhere, or written by a program that never analysed it, has
// no planner statistics. The statements' plans must not scan a table or a derived table
// once for every row of another then: in every select of the plan at most one source is
// scanned, the others are reached by key.
void TestReportData::sqlitePlansNeedNoStatistics()
{
    QFETCH(bool, derivation);
    const data::DialectText statement = derivation ? r01::Q_Deriva() : r01::Q_Legenda();
    constexpr int DemoLine = 101; // the generated days' main line
    testsupport::startUp();
    data::Connection c(QStringLiteral("plans"));
    const QString file = testsupport::freshDatabase(data::Dialect::Sqlite, QStringLiteral("tst_reportdata_plans"), m_dir);
    c.setParam(QLatin1String(data::Connection::DatabaseParam), file);
    c.setParam(QLatin1String(data::Connection::UserNameParam), QStringLiteral("postgres"));
    c.open();
    hostdb::grantOwnerRights(c);
    hostdb::SchemaInstaller::install(c, QStringLiteral("TESTE0ROLE0PASSWORD0123456789"), false);
    hostdb::DemoOptions options;
    options.headPerDay = 200;
    hostdb::DemoGenerator(options).write(c);

    // The generator leaves the statistics of what it loaded; take them away, and start a
    // session that reads the database as it now is.
    data::Query statistics(c, data::bothDialects(QStringLiteral("select count(*) as N from sqlite_stat1")));
    statistics.open();
    QVERIFY(statistics.field(QStringLiteral("N")).asInteger() > 0);
    statistics.close();
    c.executeScript(QStringLiteral("delete from sqlite_stat1"));
    c.close();
    c.open();
    hostdb::grantOwnerRights(c);
    c.executeScript(r01::derivedRowsTable(data::Dialect::Sqlite));

    data::Query plan(c);
    QStringList lines = statement.forDialect(data::Dialect::Sqlite);
    lines.prepend(QStringLiteral("explain query plan"));
    plan.setSql(lines);
    plan.setFloat(QStringLiteral("ID_LINHA_PRODUCAO"), double(DemoLine));
    plan.setDate(QStringLiteral("DATA_ABATE"), options.lastDay);
    if (plan.paramNames().contains(QStringLiteral("P_LISTAR_GTA_SERIE")))
        plan.setFloat(QStringLiteral("P_LISTAR_GTA_SERIE"), 0);
    plan.open();
    std::map<qint64, QStringList> scansPerSelect; // parent step -> sources scanned under it
    QStringList whole;
    for (int r = 0; r < plan.rowCount(); ++r) {
        const QVariantList row = plan.row(r);
        const QString detail = row.at(3).toString();
        whole << detail;
        if (detail.startsWith(QLatin1String("SCAN ")) && detail != QLatin1String("SCAN CONSTANT ROW"))
            scansPerSelect[row.at(1).toLongLong()] << detail;
    }
    QVERIFY2(!whole.isEmpty(), "no plan");
    for (const auto &[parent, scans] : scansPerSelect)
        QVERIFY2(scans.size() <= 1, qPrintable(scans.join(QStringLiteral(", ")) + QStringLiteral(" in one select of:\n") + whole.join(QLatin1Char('\n'))));
}
