// The cattle module's server routines for the SQLite stand-in; each gives what its
// PostgreSQL twin in sql/postgres_routines.sql gives, value for value.
#include "hostdb/sqlitesessionstate.h"
#include "hostdb/sqlitestatement.h"

#include "data/databaseerror.h"
#include "data/hostroutines.h"

#include <QStringList>

#include <sqlite3.h>

namespace hostdb {

namespace {

// Guides of a lot: linked to it directly or through its confirmed pen allocations,
// and (when the order ?1 is given) received for that purchase order. Lot is ?2.
#define GUIDES_OF_LOT                                                                                  \
    "select g.id_gta from talvo_pec.gta g"                                                            \
    " join talvo_pec.recebimento_gado r on r.id_recebimento_gado = g.id_recebimento_gado"             \
    " where g.id_lote_abate = ?2 and (?1 is null or r.id_ordem_compra_gado = ?1)"                      \
    " union"                                                                                           \
    " select g.id_gta from talvo_pec.lote_abate_curral lc"                                            \
    " join talvo_pec.item_recebimento_gado ir on ir.id_item_recebimento_gado = lc.id_item_recebimento_gado" \
    " join talvo_pec.gta g on g.id_recebimento_gado = ir.id_recebimento_gado"                         \
    " join talvo_pec.recebimento_gado r on r.id_recebimento_gado = g.id_recebimento_gado"             \
    " where lc.id_lote_abate = ?2 and lc.situacao = 'C' and (?1 is null or r.id_ordem_compra_gado = ?1)"

SqliteSessionState *sessionOf(sqlite3_context *context)
{
    return static_cast<SqliteSessionState *>(sqlite3_user_data(context));
}

void resultText(sqlite3_context *context, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

template<typename Body>
void guarded(sqlite3_context *context, Body body)
{
    try {
        body();
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

QString range(qint64 first, qint64 last)
{
    return last > first ? QStringLiteral("%1-%2").arg(first).arg(last) : QString::number(first);
}

void gtaLoteAbate(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        const std::optional<qint64> mode = wholeNumberArgument(argv[2]);
        SqliteStatement numbers(sessionOf(context), sqlite3_context_db_handle(context),
                                "select distinct g.numero from talvo_pec.gta g where g.id_gta in (" GUIDES_OF_LOT ")"
                                " order by g.numero");
        numbers.bind(1, wholeNumberArgument(argv[0]));
        numbers.bind(2, wholeNumberArgument(argv[1]));
        QStringList parts;
        std::optional<qint64> first;
        qint64 last = 0;
        while (numbers.next()) {
            const qint64 number = numbers.integer(0);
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
        if (first)
            parts << range(*first, last);
        if (parts.isEmpty())
            sqlite3_result_null(context);
        else
            resultText(context, parts.join(QStringLiteral(", ")));
    });
}

void joinRows(sqlite3_context *context, SqliteStatement &rows, const QString &separator)
{
    QStringList parts;
    while (rows.next())
        parts << rows.text(0);
    if (parts.isEmpty())
        sqlite3_result_null(context);
    else
        resultText(context, parts.join(separator));
}

void currais(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        SqliteStatement pens(sessionOf(context), sqlite3_context_db_handle(context),
                             "select distinct lc.curral from talvo_pec.lote_abate_curral lc"
                             " where lc.id_lote_abate = ?1 and lc.situacao = 'C'"
                             " order by length(lc.curral), lc.curral");
        pens.bind(1, wholeNumberArgument(argv[0]));
        joinRows(context, pens, QStringLiteral(", "));
    });
}

void firstTextOrNull(sqlite3_context *context, SqliteStatement &rows)
{
    if (rows.next() && !rows.isNull(0))
        resultText(context, rows.text(0));
    else
        sqlite3_result_null(context);
}

void nomePecuaristaLote(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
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
        SqliteStatement name(sessionOf(context), sqlite3_context_db_handle(context),
                             "select e.nome from talvo_pec.ordem_compra_gado o"
                             " join talvo_ven.entidade e on e.id_entidade = o.id_entidade_proprietario"
                             " where o.id_ordem_compra_gado = ?1");
        name.bind(1, wholeNumberArgument(argv[0]));
        firstTextOrNull(context, name);
    });
}

std::optional<qint64> firstInteger(sqlite3_context *context, const char *sql, std::optional<qint64> key)
{
    SqliteStatement rows(sessionOf(context), sqlite3_context_db_handle(context), sql);
    rows.bind(1, key);
    if (rows.next() && !rows.isNull(0))
        return rows.integer(0);
    return std::nullopt;
}

void retornaProximaProcedencia(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        const std::optional<qint64> guide = wholeNumberArgument(argv[0]);
        const std::optional<qint64> record = wholeNumberArgument(argv[1]);
        const std::optional<qint64> lot = wholeNumberArgument(argv[2]);
        std::optional<qint64> destination;
        if (record.value_or(0) != 0)
            destination = firstInteger(context,
                "select hd.id_destino_abate from talvo_pec.historico_anomalia_dia hd"
                " where hd.id_dia = ?1 and hd.id_destino_abate is not null"
                " order by hd.data_hora desc, hd.id_historico_anomalia_dia desc limit 1", record);
        if (!destination)
            destination = firstInteger(context,
                "select hg.id_destino_abate from talvo_pec.historico_anomalia_gta hg"
                " where hg.id_gta = ?1 and hg.id_destino_abate is not null"
                " order by hg.data_hora desc, hg.id_historico_anomalia_gta desc limit 1", guide);
        if (!destination)
            destination = firstInteger(context, "select l.id_destino_abate from talvo_pec.lote_abate l where l.id_lote_abate = ?1", lot);
        if (destination)
            sqlite3_result_int64(context, *destination);
        else
            sqlite3_result_null(context);
    });
}

#define DECLARED_HEADS(g)                                                                                  \
    "coalesce(" g ".faixa1_m,0)+coalesce(" g ".faixa2_m,0)+coalesce(" g ".faixa3_m,0)+coalesce(" g ".faixa4_m,0)" \
    "+coalesce(" g ".faixa5_m,0)+coalesce(" g ".faixa1_f,0)+coalesce(" g ".faixa2_f,0)+coalesce(" g ".faixa3_f,0)" \
    "+coalesce(" g ".faixa4_f,0)+coalesce(" g ".faixa5_f,0)"

void motivoNcPreAbate(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        SqliteStatement counts(sessionOf(context), sqlite3_context_db_handle(context),
            "with guias as (select g.* from talvo_pec.gta g where g.id_gta in (" GUIDES_OF_LOT ")),"
            " ocorrencias as ("
            "  select d.motivo_desclassificacao as sigla, 1 as quantidade,"
            "         talvo_pec.pkg_historico_anomalia_dia_retorna_proxima_procedencia(d.id_gta, d.id_dia, ?2) as destino"
            "    from talvo_pec.dia d"
            "   where d.id_gta in (select id_gta from guias) and d.desclassificado = 1 and d.motivo_desclassificacao is not null"
            "  union all"
            "  select g.motivo_desclassificacao, " DECLARED_HEADS("g") ","
            "         talvo_pec.pkg_historico_anomalia_dia_retorna_proxima_procedencia(g.id_gta, 0, ?2)"
            "    from guias g"
            "   where g.desclassificado = 1 and g.motivo_desclassificacao is not null"
            "     and not exists (select 1 from talvo_pec.dia d where d.id_gta = g.id_gta))"
            " select o.sigla, sum(o.quantidade) as total from ocorrencias o"
            "  where (coalesce(?3, 0) <> 0"
            "         or exists (select 1 from talvo_pec.motivo_desclassificacao m where m.sigla = o.sigla and m.visib_curral = 1))"
            "    and (coalesce(?4, 0) = 0 or o.destino = ?4)"
            "  group by o.sigla having sum(o.quantidade) > 0"
            "  order by total desc, o.sigla");
        for (int i = 0; i < 4; ++i)
            counts.bind(i + 1, wholeNumberArgument(argv[i]));
        QStringList lines;
        while (counts.next())
            lines << QStringLiteral("%1 - %2").arg(counts.integer(1)).arg(counts.text(0));
        if (lines.isEmpty())
            sqlite3_result_null(context);
        else
            resultText(context, lines.join(QLatin1Char('\n')));
    });
}

} // namespace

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
        if (sqlite3_create_function_v2(db, name.constData(), routine.arguments, SQLITE_UTF8, session, routine.function,
                                       nullptr, nullptr, nullptr) != SQLITE_OK)
            throw data::DatabaseError(QStringLiteral("Cannot set up the SQLite session"), QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

} // namespace hostdb
