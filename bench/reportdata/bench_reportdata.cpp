// Times of the report's statements on generated days of 1,500, 5,000 and 20,000 head on
// each engine, beside a plain read of the same joined base rows (no grouping, no
// functions), and the whole r01 program's "pdf" beside its "rows" on the largest day.
// Prints figures and, at the end, one line per target:
//   target NAME: VALUE (goal G)
// Nothing here fails on time.
//
//   bench_reportdata [--head N[,N...]] [--explain] [--r01 PATH]
//
// PostgreSQL is measured when R01_TEST_PG names a server (as ./check and the tests use).
// --r01 names the program to time (default: r01 of this build).
#include "data/connection.h"
#include "data/hostroutines.h"
#include "data/pgconninfo.h"
#include "data/placeholders.h"
#include "data/query.h"
#include "hostdbsetup/demogenerator.h"
#include "hostdbsetup/schemainstaller.h"
#include "hostdb/sqliteroutines.h"
#include "reports/r01/r01data.h"
#include "reports/r01/r01statements.h"
#include "support/testdatabases.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <functional>

namespace {

constexpr qint64 MainLine = 101;

data::DialectText plainBaseRead()
{
    const char *const postgres = R"SQL(
select l.id_lote_abate, l.sequencia, g.id_gta, r.data_chegada, r.id_propriedade_rural,
       lc.curral, lc.quantidade, d.id_dia, d.sexo, o.codigo_empresa, o.id_entidade_acessor
  from talvo_pec.lote_abate l
  join talvo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado
  join talvo_pec.lote_abate_curral lc on lc.id_lote_abate = l.id_lote_abate
  join talvo_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado
  join talvo_pec.recebimento_gado r on r.id_recebimento_gado = ir.id_recebimento_gado
  join talvo_pec.gta g on g.id_recebimento_gado = r.id_recebimento_gado
  left join talvo_pec.dia d on d.id_gta = g.id_gta
 where l.data = cast(:DATA_ABATE as date)
   and o.id_linha_producao = cast(:ID_LINHA_PRODUCAO as numeric)
   and lc.situacao = 'C'
)SQL";
    return data::bothDialects(QString::fromUtf8(postgres));
}

// Best of three runs, in milliseconds.
double bestOfThree(const std::function<void()> &run)
{
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// PostgreSQL cannot explain a statement that the driver itself prepares, so the plan is
// taken from a server-side prepared statement with the run's values.
void explainPostgres(QTextStream &out, data::Connection &c, const data::DialectText &text, const r01::RunParameters &p)
{
    const data::PositionalStatement positional = data::toPositional(text.postgres.join(QLatin1Char('\n')));
    QStringList distinct = positional.names;
    distinct.removeDuplicates();
    QString sql;
    int marker = 0;
    for (const QChar ch : positional.text)
        sql += ch == QLatin1Char('?') ? QStringLiteral("$%1").arg(distinct.indexOf(positional.names.at(marker++)) + 1) : QString(ch);
    QStringList types, values;
    for (const QString &name : distinct) {
        if (name == QLatin1String("DATA_ABATE")) {
            types << QStringLiteral("date");
            values << QStringLiteral("'%1'").arg(p.dataAbate.toString(Qt::ISODate));
        } else {
            types << QStringLiteral("numeric");
            values << QString::number(name == QLatin1String("ID_LINHA_PRODUCAO") ? p.idLinhaProducao : (p.listarGtaSerie ? 1 : 0));
        }
    }
    c.executeScript(QStringLiteral("deallocate all"));
    c.executeScript(QStringLiteral("prepare r01_plan(%1) as %2").arg(types.join(QLatin1Char(',')), sql));
    QSqlQuery plan(c.database());
    if (!plan.exec(QStringLiteral("explain (analyze, costs off, timing on) execute r01_plan(%1)").arg(values.join(QLatin1Char(',')))))
        throw std::runtime_error(plan.lastError().text().toStdString());
    while (plan.next())
        out << "    " << plan.value(0).toString() << "\n";
}

void explain(QTextStream &out, data::Connection &c, const data::DialectText &text, const r01::RunParameters &p)
{
    if (c.dialect() == data::Dialect::Postgres) {
        explainPostgres(out, c, text, p);
        return;
    }
    data::Query plan(c);
    QStringList lines = text.forDialect(c.dialect());
    lines.prepend(QStringLiteral("explain query plan"));
    plan.setSql(lines);
    plan.setFloat(QStringLiteral("ID_LINHA_PRODUCAO"), double(p.idLinhaProducao));
    plan.setDate(QStringLiteral("DATA_ABATE"), p.dataAbate);
    if (plan.paramNames().contains(QStringLiteral("P_LISTAR_GTA_SERIE")))
        plan.setFloat(QStringLiteral("P_LISTAR_GTA_SERIE"), 0);
    plan.open();
    for (int r = 0; r < plan.rowCount(); ++r) {
        QStringList values;
        for (const QVariant &v : plan.row(r))
            values << v.toString();
        out << "    " << values.join(QLatin1Char(' ')) << "\n";
    }
}

struct Figures
{
    double plainMs = 0;
    double reportMs = 0;   // derivation and read of the report rows (openReport)
    double runMs = 0;      // the run's data steps: rows, staging, emission flag (derived once)
    double rowsProcessMs = 0; // whole process: r01 rows
    double pdfProcessMs = 0;  // whole process: r01 pdf
};

// Best of three runs of the r01 program, in milliseconds; throws when it fails.
double timeProgram(const QString &program, const QStringList &args, const QProcessEnvironment &environment)
{
    return bestOfThree([&] {
        QProcess r01;
        r01.setProcessEnvironment(environment);
        r01.setStandardOutputFile(QProcess::nullDevice());
        r01.start(program, args);
        if (!r01.waitForStarted() || !r01.waitForFinished(600000) || r01.exitStatus() != QProcess::NormalExit || r01.exitCode() != 0)
            throw std::runtime_error(QStringLiteral("%1 %2 failed: %3").arg(program, args.join(QLatin1Char(' ')),
                                                                          QString::fromUtf8(r01.readAllStandardError())).toStdString());
    });
}

Figures measure(QTextStream &out, data::Dialect dialect, int head, bool withPlans, bool wholeProcess, const QString &r01Program,
                const QTemporaryDir &dir)
{
    const QString rolePassword = QStringLiteral("BENCH0ROLE0PASSWORD0123456789");
    const QString loginPassword = QStringLiteral("bench-login-2026");
    data::Connection c(QStringLiteral("bench"));
    const QString database = testsupport::freshDatabase(dialect, QStringLiteral("bench_reportdata_%1").arg(head), dir);
    c.setParam(QLatin1String(data::Connection::DatabaseParam), database);
    c.setParam(QLatin1String(data::Connection::UserNameParam), QStringLiteral("postgres"));
    c.open();
    hostdb::grantOwnerRights(c);
    hostdb::SchemaInstaller::install(c, rolePassword, false);
    hostdb::DemoOptions options;
    options.headPerDay = head;
    QElapsedTimer generation;
    generation.start();
    const hostdb::DemoSummary summary = hostdb::DemoGenerator(options).write(c);
    c.executeScript(QStringLiteral("analyze")); // planner statistics of the new rows, on either engine

    const r01::RunParameters p{MainLine, options.lastDay, false};
    r01::R01Data report(c);
    data::Query plain(c, plainBaseRead());
    plain.setFloat(QStringLiteral("ID_LINHA_PRODUCAO"), double(p.idLinhaProducao));
    plain.setDate(QStringLiteral("DATA_ABATE"), p.dataAbate);

    Figures figures;
    figures.plainMs = bestOfThree([&] { plain.open(); });
    figures.reportMs = bestOfThree([&] { report.openReport(p); });
    const double stagingMs = bestOfThree([&] { report.InsereLegendas(p); });
    figures.runMs = bestOfThree([&] { report.run(p, 1); });
    const double destinationsMs = bestOfThree([&] { report.qLegendaHabilitacoes().close(); report.qLegendaHabilitacoes().open(); });
    const double reasonsMs = bestOfThree([&] {
        data::Query &legend = report.Q_Legenda();
        legend.close();
        legend.setFloat(QStringLiteral("ID_LINHA_PRODUCAO"), double(p.idLinhaProducao));
        legend.setDate(QStringLiteral("DATA_ABATE"), p.dataAbate);
        legend.open();
    });

    const QString engine = testsupport::engineName(dialect);
    out << QStringLiteral("%1 %2 head/day (day: %3 lots, %4 head, %5 guides, %6 animal records; line 101: %7 report rows, %8 base rows; generated in %9 ms)\n")
               .arg(engine, -8).arg(head).arg(summary.lots).arg(summary.head).arg(summary.guides).arg(summary.animalRecords)
               .arg(report.Q_Relatorio().rowCount()).arg(plain.rowCount()).arg(summary.days ? QString::number(generation.elapsed()) : QStringLiteral("-"));
    auto line = [&](const char *what, double ms) {
        out << QStringLiteral("    %1 %2 ms   %3 x plain read\n").arg(QString::fromLatin1(what), -34).arg(ms, 9, 'f', 1).arg(ms / figures.plainMs, 7, 'f', 1);
    };
    line("plain read of base rows", figures.plainMs);
    line("report rows (derive + Q_Relatorio)", figures.reportMs);
    line("staging alone (derive + stage)", stagingMs);
    line("run (derive once: rows, staging)", figures.runMs);
    line("qLegendaHabilitacoes", destinationsMs);
    line("Q_Legenda", reasonsMs);
    out.flush();
    if (withPlans) {
        out << "  plan of Q_Deriva:\n";
        explain(out, c, r01::Q_Deriva(), p);
        out << "  plan of Q_Legenda:\n";
        explain(out, c, r01::Q_Legenda(), p);
        out.flush();
    }

    if (wholeProcess) {
        // The demo user may see the demo line's company; on PostgreSQL it logs in over TCP.
        QString server = database;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("R01_ROLE_PASSWORD"), rolePassword);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (dialect == data::Dialect::Postgres) {
            hostdb::SchemaInstaller::createLogin(c, options.demoUser, loginPassword);
            server = testsupport::postgresTcpUri(options.demoUser, loginPassword, data::parsePgConnInfo(database).dbname);
            environment.insert(QStringLiteral("R01_PASSWORD"), loginPassword);
        }
        c.close(); // the programs run against a database nobody else is using
        const QStringList common{QStringLiteral("--server"), server, QStringLiteral("--user"), options.demoUser,
                                 QStringLiteral("--line"), QString::number(MainLine), QStringLiteral("--date"),
                                 options.lastDay.toString(QStringLiteral("dd/MM/yyyy"))};
        figures.rowsProcessMs = timeProgram(r01Program, QStringList{QStringLiteral("rows")} + common, environment);
        figures.pdfProcessMs = timeProgram(r01Program, QStringList{QStringLiteral("pdf")} + common
                                               + QStringList{QStringLiteral("--output"), dir.filePath(QStringLiteral("bench-%1.pdf").arg(engine))},
                                           environment);
        out << QStringLiteral("    %1 %2 ms\n").arg(QStringLiteral("whole process: r01 rows"), -34).arg(figures.rowsProcessMs, 9, 'f', 1);
        out << QStringLiteral("    %1 %2 ms\n").arg(QStringLiteral("whole process: r01 pdf"), -34).arg(figures.pdfProcessMs, 9, 'f', 1);
        out.flush();
    }
    return figures;
}

void target(QTextStream &out, const QString &name, double value, double goal)
{
    out << QStringLiteral("target %1: %2x (goal <= %3x)%4\n")
               .arg(name).arg(value, 0, 'f', 2).arg(goal, 0, 'f', 1).arg(value <= goal ? QString() : QStringLiteral("  MISSED"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    hostdb::installSqliteRoutines();
    QTextStream out(stdout);
    QList<int> heads{1500, 5000, 20000};
    bool withPlans = false;
    QString r01Program = QCoreApplication::applicationDirPath() + QStringLiteral("/../r01");
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--explain")) {
            withPlans = true;
        } else if (args.at(i) == QLatin1String("--head") && i + 1 < args.size()) {
            heads.clear();
            for (const QString &n : args.at(++i).split(QLatin1Char(',')))
                heads << n.toInt();
        } else if (args.at(i) == QLatin1String("--r01") && i + 1 < args.size()) {
            r01Program = args.at(++i);
        } else {
            QTextStream(stderr) << "usage: bench_reportdata [--head N[,N...]] [--explain] [--r01 PATH]\n";
            return 2;
        }
    }
    const int largest = *std::max_element(heads.cbegin(), heads.cend());
    QTemporaryDir dir;
    std::map<std::pair<int, int>, Figures> figures; // (engine, head)
    try {
        for (int head : heads) {
            for (data::Dialect dialect : testsupport::engines()) {
                if (dialect == data::Dialect::Postgres && !testsupport::postgresAvailable()) {
                    out << "postgres: skipped (R01_TEST_PG is not set)\n";
                    continue;
                }
                figures[{int(dialect), head}] = measure(out, dialect, head, withPlans, head == largest, r01Program, dir);
            }
        }
    } catch (const std::exception &error) {
        QTextStream(stderr) << "bench_reportdata: " << error.what() << "\n";
        return 1;
    }

    // The derivation within 5x the plain read of its base rows; 20,000 head within 4.5x
    // the 5,000-head time; one derivation a run: the run's data steps within 1.3x the
    // rows alone, and the whole r01 pdf within 1.3x r01 rows (the pdf also lays out and
    // writes every page).
    for (const auto &[key, f] : figures) {
        const QString engine = testsupport::engineName(data::Dialect(key.first));
        if (key.second == 5000 || key.second == 20000)
            target(out, QStringLiteral("%1 %2 head derivation vs plain read").arg(engine).arg(key.second), f.reportMs / f.plainMs, 5.0);
        if (key.second == 20000) {
            if (const auto small = figures.find({key.first, 5000}); small != figures.end())
                target(out, QStringLiteral("%1 growth 20000 vs 5000 head").arg(engine), f.reportMs / small->second.reportMs, 4.5);
        }
        // In process: the run's data steps (rows and staging) against the rows alone.
        if (key.second == largest)
            target(out, QStringLiteral("%1 %2 head run (rows and staging) vs rows alone").arg(engine).arg(key.second), f.runMs / f.reportMs, 1.3);
        if (key.second == largest && f.rowsProcessMs > 0)
            target(out, QStringLiteral("%1 %2 head r01 pdf vs r01 rows").arg(engine).arg(key.second), f.pdfProcessMs / f.rowsProcessMs, 1.3);
    }
    return 0;
}
