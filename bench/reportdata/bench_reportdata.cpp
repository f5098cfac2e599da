// Times of the report's statements on generated days of 1,500, 5,000 and 20,000 head on
// each engine, beside a plain read of the same joined base rows (no grouping, no
// functions), and the whole r01 program's "rows" and "pdf" on the largest day.
// SQLite is measured twice on the same file: without planner statistics (as a database
// copied from elsewhere, or written by a program that never analyses it, is) and after
// ANALYZE. On PostgreSQL the statements one r01 pdf sends are counted at every size.
// Prints figures and, at the end, one line per target, each naming the database state,
// its value the median of the ratios of several samples taken after a warm-up, with
// their spread:
//   target NAME: VALUEx (goal <= Gx, ±S % over N samples)
// Nothing here fails on time.
//
//   bench_reportdata [--head N[,N...]] [--engine sqlite|postgres] [--explain] [--r01 PATH]
//
// PostgreSQL is measured when R01_TEST_PG names a server (as ./check and the tests use).
// --r01 names the program to time (default: r01 of this build).
#include "data/connection.h"
#include "data/hostroutines.h"
#include "data/pgconninfo.h"
#include "data/placeholders.h"
#include "data/query.h"
#include "data/sharedroutines.h"
#include "hostdbsetup/demogenerator.h"
#include "hostdbsetup/schemainstaller.h"
#include "startup/programstartup.h"
#include "hostdb/sqliteroutines.h"
#include "reports/r01/r01data.h"
#include "reports/r01/r01statements.h"
#include "support/testdatabases.h"

#include "samples.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <QFile>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

// Counts the messages one program sends to the PostgreSQL server: a relay on a local
// port between the program and the server, reading the frontend's messages as they go.
// Each simple query ('Q') and each extended-protocol sync ('S') waits for the server's
// answer: one round trip. Logins (start-up and password messages) are counted apart.
class RoundTripCounter
{
public:
    struct Counts
    {
        int simpleQueries = 0; // 'Q': PREPARE, EXECUTE, DEALLOCATE and plain statements alike
        int syncs = 0;         // 'S': an extended-protocol exchange
        int logins = 0;        // start-up messages
        int roundTrips() const { return simpleQueries + syncs; }
    };

    RoundTripCounter(const QString &serverHost, int serverPort) : m_host(serverHost.toStdString()), m_port(serverPort)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 8) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("the counting relay cannot listen");
        m_listenPort = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }
    ~RoundTripCounter()
    {
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_acceptor.join();
        for (std::thread &relay : m_relays)
            relay.join();
    }
    RoundTripCounter(const RoundTripCounter &) = delete;
    RoundTripCounter &operator=(const RoundTripCounter &) = delete;

    int port() const { return m_listenPort; }
    Counts takeCounts()
    {
        std::lock_guard lock(m_mutex);
        const Counts counts = m_counts;
        m_counts = {};
        return counts;
    }

private:
    void acceptLoop()
    {
        while (!m_stopping) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            m_relays.emplace_back([this, client] { relay(client); });
        }
    }

    void relay(int client)
    {
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(m_port));
        ::inet_pton(AF_INET, m_host.c_str(), &address.sin_addr);
        if (server < 0 || ::connect(server, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(client);
            if (server >= 0)
                ::close(server);
            return;
        }
        std::vector<unsigned char> pending; // the frontend's bytes not yet read as whole messages
        bool started = false;               // after the start-up message every message has a type byte
        char buffer[65536];
        pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0)
                break;
            bool closed = false;
            for (int side = 0; side < 2 && !closed; ++side) {
                if (!(fds[side].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::read(fds[side].fd, buffer, sizeof buffer);
                if (n <= 0 || !writeAll(fds[1 - side].fd, buffer, size_t(n))) {
                    closed = true;
                    break;
                }
                if (side == 0) {
                    pending.insert(pending.end(), buffer, buffer + n);
                    readMessages(pending, started);
                }
            }
            if (closed)
                break;
        }
        ::close(client);
        ::close(server);
    }

    static bool writeAll(int fd, const char *data, size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, size);
            if (n <= 0)
                return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }

    static quint32 bigEndian(const unsigned char *p) { return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]; }

    void readMessages(std::vector<unsigned char> &pending, bool &started)
    {
        size_t at = 0;
        for (;;) {
            if (!started) {
                // Untyped: an SSL or encryption request (code 8 bytes long) or the start-up message.
                if (pending.size() - at < 8)
                    break;
                const quint32 length = bigEndian(&pending[at]);
                if (pending.size() - at < length)
                    break;
                const quint32 code = bigEndian(&pending[at + 4]);
                if (code == 196608) { // protocol 3.0
                    started = true;
                    std::lock_guard lock(m_mutex);
                    ++m_counts.logins;
                }
                at += length;
                continue;
            }
            if (pending.size() - at < 5)
                break;
            const quint32 length = bigEndian(&pending[at + 1]);
            if (pending.size() - at < length + 1)
                break;
            {
                std::lock_guard lock(m_mutex);
                if (pending[at] == 'Q')
                    ++m_counts.simpleQueries;
                else if (pending[at] == 'S')
                    ++m_counts.syncs;
            }
            at += length + 1;
        }
        pending.erase(pending.begin(), pending.begin() + qsizetype(at));
    }

    std::string m_host;
    int m_port;
    int m_listener = -1;
    int m_listenPort = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    std::vector<std::thread> m_relays;
    std::mutex m_mutex;
    Counts m_counts;
};

// The report's statements one at a time, as a run sends them, so each step can be timed
// alone: a run itself (r01::R01Data::read) reads them all at once.
struct RunSteps
{
    explicit RunSteps(data::Connection &connection)
        : c(connection)
        , derivation(connection, r01::Q_Deriva())
        , rows(connection, r01::Q_Relatorio())
        , staging(connection, r01::Q_InsereLegendas())
        , destinations(connection, r01::qLegendaHabilitacoes())
        , reasons(connection, r01::Q_Legenda())
    {
    }

    // The day derived into the session's derived rows.
    void derive(const r01::RunParameters &p)
    {
        c.executeScript(r01::derivedRowsTable(c.dialect()));
        c.executeScript(r01::clearDerivedRows(c.dialect()));
        derivation.setFloat(QStringLiteral("ID_LINHA_PRODUCAO"), double(p.idLinhaProducao));
        derivation.setDate(QStringLiteral("DATA_ABATE"), p.dataAbate);
        derivation.setFloat(QStringLiteral("P_LISTAR_GTA_SERIE"), p.listarGtaSerie ? 1 : 0);
        derivation.execute();
    }
    // The report rows alone: the day derived and the rows read.
    void reportRows(const r01::RunParameters &p)
    {
        derive(p);
        rows.open();
    }
    // The staging alone: the day derived and its head counts staged.
    void stage(const r01::RunParameters &p)
    {
        derive(p);
        data::LimpaClausulaIn(c, 4);
        staging.execute();
    }
    void readReasons(const r01::RunParameters &p)
    {
        reasons.setFloat(QStringLiteral("ID_LINHA_PRODUCAO"), double(p.idLinhaProducao));
        reasons.setDate(QStringLiteral("DATA_ABATE"), p.dataAbate);
        reasons.open();
    }

    data::Connection &c;
    data::Query derivation;
    data::Query rows;
    data::Query staging;
    data::Query destinations;
    data::Query reasons;
};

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

// The state of the planner's statistics a database is measured in.
enum class Statistics { None, Analysed };

QString statisticsName(Statistics statistics)
{
    return statistics == Statistics::None ? QStringLiteral("no statistics") : QStringLiteral("with statistics");
}

// Samples of a piece of in-process work last this long at least, so that a second's
// hiccup of the virtual machine is a small part of one.
constexpr double InProcessSampleMs = 1000;
// Whole program runs, each a sample of its own: more of them than of the in-process work,
// as a process start varies more.
constexpr int WholeProcessSamples = 11;

struct Figures
{
    QString database;           // the file or server database measured
    bench::Samples plain;       // ms
    bench::Samples report;      // ms: derivation and read of the report rows alone
    bench::Samples run;         // ms: one read of a run: rows, staging, emission flag, legends (derived once)
    bench::Samples rowsProcess; // ms: whole process, r01 rows
    bench::Samples pdfProcess;  // ms: whole process, r01 pdf
    int pdfRoundTrips = 0;      // PostgreSQL: statements of one r01 pdf
};

// One run of the r01 program, as a user waits for it, in milliseconds; throws when it
// fails.
double timeProgram(const QString &program, const QStringList &args, const QProcessEnvironment &environment)
{
    QElapsedTimer timer;
    timer.start();
    QProcess r01;
    r01.setProcessEnvironment(environment);
    r01.setStandardOutputFile(QProcess::nullDevice());
    r01.start(program, args);
    if (!r01.waitForStarted() || !r01.waitForFinished(600000) || r01.exitStatus() != QProcess::NormalExit || r01.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 %2 failed: %3").arg(program, args.join(QLatin1Char(' ')),
                                                                      QString::fromUtf8(r01.readAllStandardError())).toStdString());
    return timer.nsecsElapsed() / 1e6;
}

// Sets the file's planner statistics: none (as SQLite leaves a database nobody analysed)
// or those of a full ANALYZE. On PostgreSQL the tables are also vacuumed, so that the
// server's autovacuum finds nothing left to do on the new rows while the day is measured
// (its visibility maps would otherwise change the plans' costs between two samples), and
// analysed from a sample as large as the tables, so that two runs on the same generated
// day get the same statistics and so the same plans (ANALYZE's default sample is random).
// Every session on the database, this one and those of the r01 programs timed, plans
// alike: no JIT compilation and no parallel workers (either is chosen by cost and may
// come into some runs only, changing a time by half), and one work_mem.
void setStatistics(data::Connection &c, Statistics statistics)
{
    if (statistics == Statistics::Analysed && c.dialect() == data::Dialect::Postgres) {
        static const QStringList samePlans{QStringLiteral("jit = off"), QStringLiteral("max_parallel_workers_per_gather = 0"),
                                           QStringLiteral("work_mem = '64MB'")};
        for (const QString &setting : samePlans) {
            c.executeScript(QStringLiteral("set ") + setting);
            c.executeScript(QStringLiteral("do $$ begin execute format('alter database %I set %s', current_database(), $s$%1$s$); end $$")
                                .arg(setting));
        }
        c.executeScript(QStringLiteral("set default_statistics_target = 10000"));
        c.executeScript(QStringLiteral("vacuum (analyze)"));
        return;
    }
    if (statistics == Statistics::Analysed) {
        c.executeScript(QStringLiteral("analyze"));
        return;
    }
    if (c.dialect() != data::Dialect::Sqlite)
        throw std::logic_error("only SQLite's statistics can be removed");
    data::Query tables(c, data::bothDialects(QStringLiteral("select name from sqlite_master where name like 'sqlite_stat%'")));
    tables.open();
    for (int r = 0; r < tables.rowCount(); ++r)
        c.executeScript(QStringLiteral("delete from %1").arg(tables.row(r).at(0).toString()));
}

// The statements in this process: the plain read, the report rows and the run's data
// steps alternate within each sample, so a load that comes and goes on the machine
// weighs on all alike.
Figures measureInProcess(QTextStream &out, data::Connection &c, Statistics statistics, bool withPlans, const hostdb::DemoOptions &options)
{
    const r01::RunParameters p{MainLine, options.lastDay, false};
    Figures figures;
    r01::R01Data report(c);
    RunSteps steps(c);
    data::Query plain(c, plainBaseRead());
    plain.setFloat(QStringLiteral("ID_LINHA_PRODUCAO"), double(p.idLinhaProducao));
    plain.setDate(QStringLiteral("DATA_ABATE"), p.dataAbate);

    std::vector<bench::Samples> samples = bench::Samples::interleaved({
        [&] { plain.open(); },
        [&] { steps.reportRows(p); },
        [&] { report.read(p, r01::ProductionLine{MainLine, 1, QString()}); },
    }, 7, InProcessSampleMs);
    figures.plain = std::move(samples[0]);
    figures.report = std::move(samples[1]);
    figures.run = std::move(samples[2]);
    const double stagingMs = bestOfThree([&] { steps.stage(p); });
    const double destinationsMs = bestOfThree([&] { steps.destinations.open(); });
    const double reasonsMs = bestOfThree([&] { steps.readReasons(p); });

    QString statisticsRows = QStringLiteral("-");
    if (c.dialect() == data::Dialect::Sqlite) {
        data::Query stat1(c, data::bothDialects(QStringLiteral("select (select count(*) from sqlite_master where name = 'sqlite_stat1') as T")));
        stat1.open();
        statisticsRows = QStringLiteral("no sqlite_stat1");
        if (stat1.field(QStringLiteral("T")).asInteger() > 0) {
            data::Query count(c, data::bothDialects(QStringLiteral("select count(*) as N from sqlite_stat1")));
            count.open();
            statisticsRows = QStringLiteral("%1 rows in sqlite_stat1").arg(count.field(QStringLiteral("N")).asInteger());
        }
    }
    out << QStringLiteral("  %1 (%4; line 101: %2 report rows, %3 base rows)\n")
               .arg(statisticsName(statistics)).arg(steps.rows.rowCount()).arg(plain.rowCount()).arg(statisticsRows);
    auto line = [&](const char *what, double ms) {
        out << QStringLiteral("    %1 %2 ms   %3 x plain read\n").arg(QString::fromLatin1(what), -34).arg(ms, 9, 'f', 1).arg(ms / figures.plain.median(), 7, 'f', 1);
    };
    line("plain read of base rows", figures.plain.median());
    line("report rows (derive + Q_Relatorio)", figures.report.median());
    line("staging alone (derive + stage)", stagingMs);
    line("run (rows, staging, legends)", figures.run.median());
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
    return figures;
}

const QString BenchRolePassword = QStringLiteral("BENCH0ROLE0PASSWORD0123456789");
const QString BenchLoginPassword = QStringLiteral("bench-login-2026");

// The generated day's databases by state: on SQLite the file without statistics and a
// copy of it after ANALYZE; on PostgreSQL the database analysed (its autovacuum analyses
// new tables by itself), with the demo user's login.
std::map<Statistics, QString> prepareDatabases(QTextStream &out, data::Dialect dialect, int head, const hostdb::DemoOptions &options,
                                               const QString &database, const QTemporaryDir &dir)
{
    const bool postgres = dialect == data::Dialect::Postgres;
    std::map<Statistics, QString> databases;
    {
        data::Connection c(QStringLiteral("bench"));
        c.setParam(QLatin1String(data::Connection::DatabaseParam), database);
        c.setParam(QLatin1String(data::Connection::UserNameParam), QStringLiteral("postgres"));
        c.open();
        hostdb::grantOwnerRights(c);
        hostdb::SchemaInstaller::install(c, BenchRolePassword, false);
        QElapsedTimer generation;
        generation.start();
        const hostdb::DemoSummary summary = hostdb::DemoGenerator(options).write(c);
        const qint64 generatedMs = generation.elapsed();
        out << QStringLiteral("%1 %2 head/day (day: %3 lots, %4 head, %5 guides, %6 animal records; generated in %7 ms)\n")
                   .arg(testsupport::engineName(dialect), -8).arg(head).arg(summary.lots).arg(summary.head).arg(summary.guides)
                   .arg(summary.animalRecords).arg(generatedMs);
        if (postgres) {
            setStatistics(c, Statistics::Analysed);
            hostdb::SchemaInstaller::createLogin(c, options.demoUser, BenchLoginPassword);
            databases[Statistics::Analysed] = database;
        } else {
            databases[Statistics::None] = database;
        }
    }
    if (!postgres) {
        // In a session of its own, after the writing one has closed (and done its upkeep).
        data::Connection c(QStringLiteral("bench-statistics"));
        c.setParam(QLatin1String(data::Connection::DatabaseParam), database);
        c.setParam(QLatin1String(data::Connection::UserNameParam), QStringLiteral("postgres"));
        c.open();
        hostdb::grantOwnerRights(c);
        setStatistics(c, Statistics::None);
    }
    if (!postgres) {
        const QString analysed = dir.filePath(QStringLiteral("bench_reportdata_%1_analysed.sqlite").arg(head));
        QFile::remove(analysed);
        if (!QFile::copy(database, analysed))
            throw std::runtime_error("cannot copy the SQLite file");
        data::Connection c(QStringLiteral("bench-analyse"));
        c.setParam(QLatin1String(data::Connection::DatabaseParam), analysed);
        c.setParam(QLatin1String(data::Connection::UserNameParam), QStringLiteral("postgres"));
        c.open();
        hostdb::grantOwnerRights(c);
        setStatistics(c, Statistics::Analysed);
        databases[Statistics::Analysed] = analysed;
    }
    return databases;
}

// The r01 programs run as a user waits for them, the states alternating run by run; on
// PostgreSQL through the counting relay.
void measurePrograms(QTextStream &out, data::Dialect dialect, bool wholeProcess, const hostdb::DemoOptions &options, const QString &database,
                     const std::map<Statistics, QString> &databases, const QString &r01Program, const QTemporaryDir &dir,
                     std::map<Statistics, Figures> &figures)
{
    const bool postgres = dialect == data::Dialect::Postgres;
    // The demo user may see the demo line's company; on PostgreSQL it logs in over TCP,
    // through the counting relay.
    const QString engine = testsupport::engineName(dialect);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("R01_ROLE_PASSWORD"), BenchRolePassword);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::unique_ptr<RoundTripCounter> counter;
    if (postgres) {
        const QUrl direct(testsupport::postgresTcpUri(options.demoUser, BenchLoginPassword, data::parsePgConnInfo(database).dbname));
        counter = std::make_unique<RoundTripCounter>(direct.host(), direct.port());
        environment.insert(QStringLiteral("R01_PASSWORD"), BenchLoginPassword);
    }
    auto arguments = [&](const char *command, Statistics statistics) {
        QString server = databases.at(statistics);
        if (postgres) {
            QUrl relayed(testsupport::postgresTcpUri(options.demoUser, BenchLoginPassword, data::parsePgConnInfo(database).dbname));
            relayed.setPort(counter->port());
            server = relayed.toString();
        }
        QStringList args{QString::fromLatin1(command), QStringLiteral("--server"), server, QStringLiteral("--user"), options.demoUser,
                         QStringLiteral("--line"), QString::number(MainLine), QStringLiteral("--date"),
                         options.lastDay.toString(QStringLiteral("dd/MM/yyyy"))};
        if (qstrcmp(command, "pdf") == 0)
            args << QStringLiteral("--output") << dir.filePath(QStringLiteral("bench-%1.pdf").arg(engine));
        return args;
    };
    if (postgres) {
        timeProgram(r01Program, arguments("pdf", Statistics::Analysed), environment);
        const RoundTripCounter::Counts counts = counter->takeCounts();
        figures[Statistics::Analysed].pdfRoundTrips = counts.roundTrips();
        out << QStringLiteral("  %1 %2 (%3 simple queries, PREPARE/EXECUTE/DEALLOCATE each counted; %4 extended-protocol syncs; %5 logins apart)\n")
                   .arg(QStringLiteral("round trips of one r01 pdf"), -36).arg(figures[Statistics::Analysed].pdfRoundTrips, 9)
                   .arg(counts.simpleQueries).arg(counts.syncs).arg(counts.logins);
    }
    if (wholeProcess) {
        // Every program run of a sample in turn (rows and pdf, each database), after one
        // unmeasured run of each: what a ratio divides was measured at the same moment.
        std::vector<std::function<void()>> runs;
        std::vector<std::pair<Statistics, bool>> which; // (database, pdf)
        for (const auto &[statistics, path] : databases) {
            for (const bool pdf : {false, true}) {
                const QStringList args = arguments(pdf ? "pdf" : "rows", statistics);
                runs.push_back([&, args] { timeProgram(r01Program, args, environment); });
                which.emplace_back(statistics, pdf);
            }
        }
        // On every processor, as a user runs them: r01 pdf composes the next page on a
        // thread of its own while it writes the current one.
        std::vector<bench::Samples> samples =
            bench::Samples::interleaved(runs, WholeProcessSamples, 0, bench::Samples::Placement::AllProcessors);
        for (size_t i = 0; i < which.size(); ++i)
            (which[i].second ? figures[which[i].first].pdfProcess : figures[which[i].first].rowsProcess) = std::move(samples[i]);
        for (const auto &[statistics, path] : databases) {
            const Figures &f = figures[statistics];
            out << QStringLiteral("  %1, whole process (median of %4): r01 rows %2 ms, r01 pdf %3 ms\n")
                       .arg(statisticsName(statistics)).arg(f.rowsProcess.median(), 0, 'f', 1).arg(f.pdfProcess.median(), 0, 'f', 1)
                       .arg(WholeProcessSamples);
        }
    }
}

// Every state measured on one generated day (prepareDatabases), in this process and, as
// the programs run, by measurePrograms.
std::map<Statistics, Figures> measure(QTextStream &out, data::Dialect dialect, int head, bool withPlans, bool wholeProcess,
                                      const QString &r01Program, const QTemporaryDir &dir)
{
    const bool postgres = dialect == data::Dialect::Postgres;
    hostdb::DemoOptions options;
    options.headPerDay = head;
    const QString database = testsupport::freshDatabase(dialect, QStringLiteral("bench_reportdata_%1").arg(head), dir);
    const std::map<Statistics, QString> databases = prepareDatabases(out, dialect, head, options, database, dir);

    std::map<Statistics, Figures> figures;
    for (const auto &[statistics, path] : databases) {
        // A new session reads the statistics as they now stand.
        data::Connection c(QStringLiteral("bench-measure"));
        c.setParam(QLatin1String(data::Connection::DatabaseParam), path);
        c.setParam(QLatin1String(data::Connection::UserNameParam), QStringLiteral("postgres"));
        c.open();
        hostdb::grantOwnerRights(c);
        figures[statistics] = measureInProcess(out, c, statistics, withPlans, options);
        figures[statistics].database = path;
    }
    if (!wholeProcess && !postgres)
        return figures;
    measurePrograms(out, dialect, wholeProcess, options, database, databases, r01Program, dir, figures);
    out.flush();
    return figures;
}

// The report rows of two days of different size, each on its own database, timed in turn
// within every sample: their ratio is the derivation's growth, measured at one moment.
std::pair<bench::Samples, bench::Samples> measureGrowth(const QString &smallDatabase, const QString &largeDatabase)
{
    auto open = [](data::Connection &c, const QString &database) {
        c.setParam(QLatin1String(data::Connection::DatabaseParam), database);
        c.setParam(QLatin1String(data::Connection::UserNameParam), QStringLiteral("postgres"));
        c.open();
        hostdb::grantOwnerRights(c);
    };
    data::Connection small(QStringLiteral("bench-growth-small"));
    data::Connection large(QStringLiteral("bench-growth-large"));
    open(small, smallDatabase);
    open(large, largeDatabase);
    const r01::RunParameters p{MainLine, hostdb::DemoOptions().lastDay, false};
    RunSteps smallReport(small);
    RunSteps largeReport(large);
    std::vector<bench::Samples> samples = bench::Samples::interleaved({
        [&] { smallReport.reportRows(p); },
        [&] { largeReport.reportRows(p); },
    }, 7, InProcessSampleMs);
    return {std::move(samples[0]), std::move(samples[1])};
}

// A target's line for a ratio of two timings: the median of the ratios sample by sample
// (the two parts of a sample timed one after the other on the same processor, with the
// server's sessions beside them), with the goal and the ratios' spread. The best sample
// of one part over the best of the other moved more between runs: the two best samples
// may come from two moments of the machine.
void target(QTextStream &out, const QString &name, const bench::Samples &numerator, const bench::Samples &denominator, double goal)
{
    const bench::Samples ratios = bench::ratioOf({&numerator}, denominator);
    const double value = ratios.median();
    out << QStringLiteral("target %1: %2x (goal <= %3x, ±%4 % over %5 samples)%6\n")
               .arg(name)
               .arg(value, 0, 'f', 2)
               .arg(goal, 0, 'f', 1)
               .arg(ratios.spreadPercent(), 0, 'f', 1)
               .arg(ratios.values().size())
               .arg(value <= goal ? QString() : QStringLiteral("  MISSED"));
}

// The derivation within 3x the plain read of its base rows on SQLite, 2x on
// PostgreSQL, with or without statistics; 20,000 head within 4.5x the 5,000-head
// time; one derivation a run: the read of a run within 1.3x the rows alone, and the
// whole r01 pdf within 1.6x r01 rows (the pdf also lays out and writes every page);
// SQLite without statistics within 1.2x the analysed file, as a user waits for r01
// rows; the statements of one r01 pdf on PostgreSQL no more on the larger day.
void printTargets(QTextStream &out, const std::map<std::pair<int, int>, std::map<Statistics, Figures>> &figures, int largest)
{
    for (const auto &[key, states] : figures) {
        const data::Dialect dialect = data::Dialect(key.first);
        const QString engine = testsupport::engineName(dialect);
        const int head = key.second;
        const double derivationGoal = dialect == data::Dialect::Postgres ? 2.0 : 3.0;
        for (const auto &[statistics, f] : states) {
            const QString where = QStringLiteral("%1 %2 head, %3").arg(engine).arg(head).arg(statisticsName(statistics));
            if (head == 5000 || head == 20000)
                target(out, QStringLiteral("%1: derivation vs plain read (in process)").arg(where), f.report, f.plain, derivationGoal);
            if (head == 20000) {
                if (const auto small = figures.find({key.first, 5000}); small != figures.end() && small->second.count(statistics)) {
                    const auto [smallDay, largeDay] = measureGrowth(small->second.at(statistics).database, f.database);
                    target(out, QStringLiteral("%1 %2: growth 20000 vs 5000 head (in process)").arg(engine, statisticsName(statistics)),
                           largeDay, smallDay, 4.5);
                }
            }
            if (head == largest)
                target(out, QStringLiteral("%1: run (one read: rows, staging, legends) vs rows alone (in process)").arg(where), f.run, f.report, 1.3);
            if (head == largest && !f.rowsProcess.values().empty())
                target(out, QStringLiteral("%1: r01 pdf vs r01 rows (whole process)").arg(where), f.pdfProcess, f.rowsProcess, 1.6);
        }
        if (states.count(Statistics::None) && states.count(Statistics::Analysed) && !states.at(Statistics::None).rowsProcess.values().empty())
            target(out, QStringLiteral("%1 %2 head: r01 rows without statistics vs with statistics (whole process)").arg(engine).arg(head),
                   states.at(Statistics::None).rowsProcess, states.at(Statistics::Analysed).rowsProcess, 1.2);
        if (dialect == data::Dialect::Postgres && head == largest) {
            for (const auto &[otherKey, otherStates] : figures) {
                if (otherKey.first != key.first || otherKey.second >= head || !otherStates.count(Statistics::Analysed))
                    continue;
                const Figures &small = otherStates.at(Statistics::Analysed);
                const Figures &large = states.at(Statistics::Analysed);
                out << QStringLiteral("figure %1 round trips of one r01 pdf: %2 at %3 head, %4 at %5 head\n")
                           .arg(engine).arg(small.pdfRoundTrips).arg(otherKey.second).arg(large.pdfRoundTrips).arg(head);
                target(out, QStringLiteral("%1 round trips of one r01 pdf, %2 vs %3 head (with statistics)").arg(engine).arg(head).arg(otherKey.second),
                       bench::Samples({double(large.pdfRoundTrips)}), bench::Samples({double(small.pdfRoundTrips)}), 1.0);
            }
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const startup::ProgramStartup started{QString()}; // the role password from the environment
    QTextStream out(stdout);
    QList<int> heads{1500, 5000, 20000};
    bool withPlans = false;
    QString onlyEngine;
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
        } else if (args.at(i) == QLatin1String("--engine") && i + 1 < args.size()) {
            onlyEngine = args.at(++i);
        } else {
            QTextStream(stderr) << "usage: bench_reportdata [--head N[,N...]] [--engine sqlite|postgres] [--explain] [--r01 PATH]\n";
            return 2;
        }
    }
    const int largest = *std::max_element(heads.cbegin(), heads.cend());
    QTemporaryDir dir;
    std::map<std::pair<int, int>, std::map<Statistics, Figures>> figures; // (engine, head) -> state -> figures
    try {
        for (int head : heads) {
            for (data::Dialect dialect : testsupport::engines()) {
                if (!onlyEngine.isEmpty() && testsupport::engineName(dialect) != onlyEngine)
                    continue;
                if (dialect == data::Dialect::Postgres && !testsupport::postgresAvailable()) {
                    out << "postgres: skipped (R01_TEST_PG is not set)\n";
                    continue;
                }
                figures[{int(dialect), head}] = measure(out, dialect, head, withPlans, head == largest, r01Program, dir);
            }
        }
        printTargets(out, figures, largest);
    } catch (const std::exception &error) {
        QTextStream(stderr) << "bench_reportdata: " << error.what() << "\n";
        return 1;
    }
    return 0;
}


