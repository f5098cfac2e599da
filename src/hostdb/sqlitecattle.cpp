// The cattle module's server routines for the SQLite stand-in; each gives what its
// PostgreSQL twin in sql/postgres_routines.sql gives, value for value.
#include "hostdb/messages.h"
#include "hostdb/sqlitesessionstate.h"
#include "hostdb/sqlitestatement.h"

#include "data/databaseerror.h"
#include "data/hostroutines.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <sqlite3.h>

namespace hostdb {

namespace {

// The routines run once per lot (or once per animal record) inside the report's
// statement, so each reads its rows through the session's kept statements with
// indexed look-ups only, and merges, counts and orders them here: a DISTINCT, UNION,
// IN-list or sort in SQL would build a temporary table on every call.

SqliteSessionState *sessionOf(sqlite3_context *context)
{
    // The user data is the session pointer given to sqlite3_create_function_v2 in
    // registerCattleRoutines, so every routine shares the connection's state and its kept
    // statements.
    return static_cast<SqliteSessionState *>(sqlite3_user_data(context));
}

template<typename Body>
void guarded(sqlite3_context *context, Body body)
{
    // Any std::exception from the body becomes the SQL error result with its message, so no C++
    // exception crosses SQLite's C callback.
    try {
        body();
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

// Guides of a lot: linked to it directly or through its confirmed pen allocations,
// and (when the order is given) received for that purchase order. Guide id -> number.
std::map<qint64, qint64> guidesOfLot(sqlite3_context *context, std::optional<qint64> order, std::optional<qint64> lot)
{
    // Keyed by guide id, so a guide that both queries reach ends up as one entry.
    std::map<qint64, qint64> guides;
    // A null order makes "?1 is null" true, which drops the purchase-order filter; ?2 is always
    // the lot.
    SqliteStatement direct(sessionOf(context), sqlite3_context_db_handle(context),
                           "select g.id_gta, g.numero from talvo_pec.gta g"
                           " join talvo_pec.recebimento_gado r on r.id_recebimento_gado = g.id_recebimento_gado"
                           " where g.id_lote_abate = ?2 and (?1 is null or r.id_ordem_compra_gado = ?1)");
    // Reaches guides only through confirmed ('C') pen allocations, via the received item's
    // receipt.
    SqliteStatement throughPens(sessionOf(context), sqlite3_context_db_handle(context),
                                "select g.id_gta, g.numero from talvo_pec.lote_abate_curral lc"
                                " join talvo_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado"
                                " join talvo_pec.gta g on g.id_recebimento_gado = ir.id_recebimento_gado"
                                " join talvo_pec.recebimento_gado r on r.id_recebimento_gado = g.id_recebimento_gado"
                                " where lc.id_lote_abate = ?2 and lc.situacao = 'C' and (?1 is null or r.id_ordem_compra_gado = ?1)");
    // Both statements take the same bindings. A guide found twice is assigned the same number
    // again.
    for (SqliteStatement *rows : {&direct, &throughPens}) {
        rows->bind(1, order);
        rows->bind(2, lot);
        while (rows->next())
            guides[rows->integer(0)] = rows->integer(1);
    }
    return guides;
}

QString range(qint64 first, qint64 last)
{
    // For example, range(5, 7) gives "5-7" and range(9, 9) gives "9".
    return last > first ? QStringLiteral("%1-%2").arg(first).arg(last) : QString::number(first);
}

void gtaLoteAbate(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        // Mode 1 lists every number. Any other value, null included, folds consecutive numbers
        // into runs.
        const std::optional<qint64> mode = wholeNumberArgument(argv[2]);
        // The set drops repeated numbers (several guides may share one) and orders them ascending,
        // which the run detection below needs.
        std::set<qint64> numbers;
        for (const auto &[guide, number] : guidesOfLot(context, wholeNumberArgument(argv[0]), wholeNumberArgument(argv[1])))
            numbers.insert(number);
        QStringList parts;
        std::optional<qint64> first;
        qint64 last = 0;
        // Trace with numbers 3, 4, 5, 8 in mode 0: first and last become 3, then 4 and 5 extend
        // last, then 8 pushes "3-5" and starts a new run. After the loop "8" is added, giving
        // "3-5, 8". Mode 1 gives "3, 4, 5, 8".
        for (const qint64 number : numbers) {
            if (mode.value_or(0) == 1) {
                parts << QString::number(number);
            } else if (!first) {
                first = last = number;
            } else if (number == last + 1) {
                last = number;
            } else {
                parts << range(*first, last);
                first = last = number;
            }
        }
        // Flushes the run still open; in mode 1 first stays empty, so nothing is added twice.
        if (first)
            parts << range(*first, last);
        // A lot with no guides gives SQL null, not an empty string.
        if (parts.isEmpty())
            sqlite3_result_null(context);
        else
            resultText(context, parts.join(QStringLiteral(", ")));
    });
}

void currais(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        // Only confirmed allocations that name a pen are read.
        SqliteStatement pens(sessionOf(context), sqlite3_context_db_handle(context),
                             "select lc.curral from talvo_pec.lote_abate_curral lc"
                             " where lc.id_lote_abate = ?1 and lc.situacao = 'C' and lc.curral is not null");
        pens.bind(1, wholeNumberArgument(argv[0]));
        // Shorter names first, then byte by byte, as PostgreSQL's collate "C".
        auto order = [](const QByteArray &a, const QByteArray &b) {
            // Length is counted in UTF-16 units of the decoded name, and equal lengths fall back
            // to UTF-8 byte order. For example, "9" sorts before "10", giving "9, 10".
            const qsizetype la = QString::fromUtf8(a).size(), lb = QString::fromUtf8(b).size();
            return la != lb ? la < lb : a < b;
        };
        // Names of equal length and equal bytes compare as equivalent, so the set keeps each pen
        // once.
        std::set<QByteArray, decltype(order)> names(order);
        while (pens.next())
            names.insert(pens.text(0).toUtf8());
        QStringList parts;
        for (const QByteArray &name : names)
            parts << QString::fromUtf8(name);
        if (parts.isEmpty())
            sqlite3_result_null(context);
        else
            resultText(context, parts.join(QStringLiteral(", ")));
    });
}

void firstTextOrNull(sqlite3_context *context, SqliteStatement &rows)
{
    // Only the first row is read. No row and a null column both give SQL null.
    if (rows.next() && !rows.isNull(0))
        resultText(context, rows.text(0));
    else
        sqlite3_result_null(context);
}

void nomePecuaristaLote(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        // A missing lot or entity gives no row and so null.
        SqliteStatement name(sessionOf(context), sqlite3_context_db_handle(context),
                             "select e.nome from talvo_pec.lote_abate l"
                             " join talvo_ven.entidade e on e.id_entidade = l.id_entidade_pecuarista"
                             " where l.id_lote_abate = ?1");
        name.bind(1, wholeNumberArgument(argv[0]));
        firstTextOrNull(context, name);
    });
}

void nomePecuarista(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        // Keyed by the purchase order and its id_entidade_proprietario instead of the lot.
        SqliteStatement name(sessionOf(context), sqlite3_context_db_handle(context),
                             "select e.nome from talvo_pec.ordem_compra_gado o"
                             " join talvo_ven.entidade e on e.id_entidade = o.id_entidade_proprietario"
                             " where o.id_ordem_compra_gado = ?1");
        name.bind(1, wholeNumberArgument(argv[0]));
        firstTextOrNull(context, name);
    });
}

// The destination of the record's latest anomaly entry naming one, else the guide's,
// else the lot's. The history indexes hold each record's and guide's entries in time
// order, so the latest is one index step away.
std::optional<qint64> nextDestination(sqlite3_context *context, std::optional<qint64> guide, std::optional<qint64> record,
                                      std::optional<qint64> lot)
{
    // The coalesce tries the record's history, then the guide's, then the lot's column. A null
    // guide matches no hg row, because "= null" is never true.
    SqliteStatement destination(sessionOf(context), sqlite3_context_db_handle(context),
        "select coalesce("
        " (select hd.id_destino_abate from talvo_pec.historico_anomalia_dia hd"
        "   where ?2 <> 0 and hd.id_dia = ?2 and hd.id_destino_abate is not null"
        "   order by hd.data_hora desc, hd.id_historico_anomalia_dia desc limit 1),"
        " (select hg.id_destino_abate from talvo_pec.historico_anomalia_gta hg"
        "   where hg.id_gta = ?1 and hg.id_destino_abate is not null"
        "   order by hg.data_hora desc, hg.id_historico_anomalia_gta desc limit 1),"
        " (select l.id_destino_abate from talvo_pec.lote_abate l where l.id_lote_abate = ?3))");
    destination.bind(1, guide);
    // An absent record is bound as 0, which "?2 <> 0" turns into no record match, so the guide's
    // history decides.
    destination.bind(2, record.value_or(0));
    destination.bind(3, lot);
    // The value is null only when no level names a destination or the lot does not exist.
    if (destination.next() && !destination.isNull(0))
        return destination.integer(0);
    return std::nullopt;
}

void retornaProximaProcedencia(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        const std::optional<qint64> destination =
            nextDestination(context, wholeNumberArgument(argv[0]), wholeNumberArgument(argv[1]), wholeNumberArgument(argv[2]));
        if (destination)
            sqlite3_result_int64(context, *destination);
        else
            sqlite3_result_null(context);
    });
}

// Sums the ten head-count bands of the guide alias g, counting null as 0. For example, faixa1_m =
// 10, faixa2_f = 5 and the rest null give 15.
#define DECLARED_HEADS(g)                                                                                  \
    "coalesce(" g ".faixa1_m,0)+coalesce(" g ".faixa2_m,0)+coalesce(" g ".faixa3_m,0)+coalesce(" g ".faixa4_m,0)" \
    "+coalesce(" g ".faixa5_m,0)+coalesce(" g ".faixa1_f,0)+coalesce(" g ".faixa2_f,0)+coalesce(" g ".faixa3_f,0)" \
    "+coalesce(" g ".faixa4_f,0)+coalesce(" g ".faixa5_f,0)"

// Pre-slaughter non-conformities of a lot: disqualified animal records (1 each) and
// disqualified guides without records (their declared heads), of the lot's guides;
// kind 0 keeps the reasons visible at the pens; a non-zero destination keeps what
// goes to it. Lines "count - sigla", most frequent first, then by sigla.
void motivoNcPreAbate(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        const std::optional<qint64> order = wholeNumberArgument(argv[0]);
        const std::optional<qint64> lot = wholeNumberArgument(argv[1]);
        // A non-zero third argument skips the pen-visibility filter; 0 or null applies it.
        const bool everyReason = wholeNumberArgument(argv[2]).value_or(0) != 0;
        // A value of 0, or null, means no destination filter.
        const qint64 onlyDestination = wholeNumberArgument(argv[3]).value_or(0);
        SqliteSessionState *session = sessionOf(context);
        sqlite3 *db = sqlite3_context_db_handle(context);

        std::map<QByteArray, qint64> totals; // sigla -> count
        // Caches per sigla whether a reason with visib_curral = 1 exists, so each sigla is looked
        // up once per call.
        std::map<QByteArray, bool> visible;
        auto count = [&](const QString &sigla, qint64 quantity, std::optional<qint64> guide, qint64 record) {
            const QByteArray key = sigla.toUtf8();
            if (!everyReason) {
                auto seen = visible.find(key);
                if (seen == visible.end()) {
                    SqliteStatement reason(session, db, "select 1 from talvo_pec.motivo_desclassificacao m where m.sigla = ?1 and m.visib_curral = 1");
                    reason.bindText(1, sigla);
                    // A sigla with no matching reason row is cached as not visible and is never
                    // counted.
                    seen = visible.emplace(key, reason.next()).first;
                }
                if (!seen->second)
                    return;
            }
            // Guide-level counts pass record 0, so only guide and lot history apply. A nullopt
            // destination differs from any non-zero filter and is dropped.
            if (onlyDestination != 0 && nextDestination(context, guide, record, lot) != onlyDestination)
                return;
            totals[key] += quantity;
        };

        for (const auto &[guide, number] : guidesOfLot(context, order, lot)) {
            SqliteStatement guideRow(session, db,
                                     "select g.desclassificado, g.motivo_desclassificacao, " DECLARED_HEADS("g") ","
                                     " exists (select 1 from talvo_pec.dia d where d.id_gta = g.id_gta)"
                                     " from talvo_pec.gta g where g.id_gta = ?1");
            guideRow.bind(1, guide);
            // A guide listed by guidesOfLot but no longer readable is skipped.
            if (!guideRow.next())
                continue;
            // A guide with no records counts its declared heads once, and only when it is
            // disqualified with a reason. A guide with records counts only those records, never
            // its heads. For example, a disqualified guide without records that declares 15 heads
            // adds 15.
            if (guideRow.integer(3) == 0) {
                if (guideRow.integer(0) == 1 && !guideRow.isNull(1))
                    count(guideRow.text(1), guideRow.integer(2), guide, 0);
                continue;
            }
            SqliteStatement records(session, db,
                                    "select d.id_dia, d.motivo_desclassificacao from talvo_pec.dia d"
                                    " where d.id_gta = ?1 and d.desclassificado = 1 and d.motivo_desclassificacao is not null");
            records.bind(1, guide);
            // Each disqualified record adds 1, and its id feeds the destination look-up.
            while (records.next())
                count(records.text(1), 1, guide, records.integer(0));
        }

        std::vector<std::pair<qint64, QByteArray>> lines; // most frequent first, then by sigla
        for (const auto &[sigla, total] : totals) {
            // Totals of zero or less, as from guides declaring no heads, produce no line.
            if (total > 0)
                lines.emplace_back(total, sigla);
        }
        // For example, totals A:2, B:5 and C:2 give "5 - B", "2 - A", "2 - C".
        std::sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
        QStringList text;
        for (const auto &[total, sigla] : lines)
            text << QStringLiteral("%1 - %2").arg(total).arg(QString::fromUtf8(sigla));
        // No counted reason gives SQL null; otherwise lines are joined by newlines.
        if (text.isEmpty())
            sqlite3_result_null(context);
        else
            resultText(context, text.join(QLatin1Char('\n')));
    });
}

} // namespace

// Registers each routine under its talvo_pec-qualified SQLite name with a fixed argument count,
// passing the session as user data. The first failure throws DatabaseError, and routines already
// registered stay in place.
void registerCattleRoutines(sqlite3 *db, SqliteSessionState *session)
{
    struct Routine
    {
        const char *name; // in the schema talvo_pec
        int arguments;
        void (*function)(sqlite3_context *, int, sqlite3_value **);
    };
    static const Routine routines[] = {
        {"pkg_registro_abate_gta_lote_abate", 3, gtaLoteAbate},
        {"pkg_lote_abate_currais", 1, currais},
        {"pkg_lote_abate_nome_pecuarista_lote", 1, nomePecuaristaLote},
        {"pkg_lote_abate_nome_pecuarista", 1, nomePecuarista},
        {"pkg_historico_anomalia_dia_retorna_proxima_procedencia", 3, retornaProximaProcedencia},
        {"pkg_dia_motivo_nc_pre_abate", 4, motivoNcPreAbate},
    };
    for (const Routine &routine : routines) {
        const QByteArray name = data::qualified(data::Dialect::Sqlite, QStringLiteral("talvo_pec"), QString::fromLatin1(routine.name)).toUtf8();
        // No destroy callback is passed, because setUpSession ties the state's lifetime to the
        // usuario registration.
        if (sqlite3_create_function_v2(db, name.constData(), routine.arguments, SQLITE_UTF8, session, routine.function,
                                       nullptr, nullptr, nullptr) != SQLITE_OK)
            throw data::DatabaseError(Messages::tr("Cannot set up the SQLite session"), QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

} // namespace hostdb
