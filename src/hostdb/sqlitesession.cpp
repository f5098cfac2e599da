// The per-connection side of the SQLite stand-in: session state, the role guard and
// the session routines (clock, user, company, role, language settings).
#include "hostdb/messages.h"
#include "hostdb/sqliteroutines.h"

#include "data/companycode.h"
#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/hostroutines.h"
#include "data/sqlitehandle.h"
#include "hostdb/rolepasswordhash.h"
#include "hostdb/sqlitesessionstate.h"
#include "hostdb/sqlitestatement.h"

#include <QDateTime>

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <unordered_map>

namespace hostdb {

namespace {

std::mutex g_sessionsMutex;
std::unordered_map<sqlite3 *, std::unique_ptr<SqliteSessionState>> g_sessions;

sqlite3 *handleOf(data::Connection &connection)
{
    return data::sqliteHandle(connection.database());
}

QString talvo(const char *name)
{
    return data::qualified(data::Dialect::Sqlite, QStringLiteral("talvo"), QString::fromLatin1(name));
}

void forgetSession(void *state)
{
    std::lock_guard lock(g_sessionsMutex);
    for (auto it = g_sessions.begin(); it != g_sessions.end(); ++it) {
        if (it->second.get() == state) {
            g_sessions.erase(it);
            return;
        }
    }
}

// The suite's tables are open to the owner, to the routines' own checks, and to a
// session whose role is enabled; the role password's table only to the first two.
int authorize(void *state, int action, const char *table, const char *, const char *database, const char *)
{
    auto *session = static_cast<SqliteSessionState *>(state);
    if ((action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) && database && qstrcmp(database, "main") == 0)
        session->wroteMain = true;
    if (session->owner || session->internalDepth > 0)
        return SQLITE_OK;
    if (action != SQLITE_READ && action != SQLITE_INSERT && action != SQLITE_UPDATE && action != SQLITE_DELETE)
        return SQLITE_OK;
    if (!table || qstrncmp(table, "talvo", 5) != 0)
        return SQLITE_OK;
    static const QByteArray passwords = talvo("senha_role").toUtf8();
    if (passwords == table)
        return SQLITE_DENY;
    return session->roleEnabled ? SQLITE_OK : SQLITE_DENY;
}

// Opens the guard for the routine's own statements while it lives.
class InternalAccess
{
public:
    explicit InternalAccess(SqliteSessionState *session) : m_session(session) { ++m_session->internalDepth; }
    ~InternalAccess() { --m_session->internalDepth; }
    InternalAccess(const InternalAccess &) = delete;
    InternalAccess &operator=(const InternalAccess &) = delete;

private:
    SqliteSessionState *m_session;
};

void sysdate(sqlite3_context *context, int, sqlite3_value **)
{
    auto *session = static_cast<SqliteSessionState *>(sqlite3_user_data(context));
    try {
        qint64 offsetSeconds = 0;
        {
            InternalAccess access(session);
            SqliteStatement offset(session, sqlite3_context_db_handle(context), "select segundos from talvo.ajuste_relogio");
            if (offset.next() && !offset.isNull(0))
                offsetSeconds = offset.integer(0);
        }
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime wholeSecond(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
        resultText(context, wholeSecond.addSecs(offsetSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void usuario(sqlite3_context *context, int, sqlite3_value **)
{
    const auto *session = static_cast<SqliteSessionState *>(sqlite3_user_data(context));
    resultText(context, session->user);
}

void setNlsParameters(sqlite3_context *context, int, sqlite3_value **)
{
    auto *session = static_cast<SqliteSessionState *>(sqlite3_user_data(context));
    session->nlsSet = true;
    sqlite3_result_null(context);
}

// The company routines are the role's, as on the server: a session whose role was not
// enabled (its set-up failed) gets the server's refusal, not a company.
bool refusedWithoutRole(sqlite3_context *context, const SqliteSessionState *session, const char *routine)
{
    if (session->roleEnabled || session->owner)
        return false;
    const QByteArray text = "permission denied for function " + QByteArray(routine);
    sqlite3_result_error(context, text.constData(), int(text.size()));
    return true;
}

// The company is held as the column holds a code (numeric(6,0)): a fraction is rounded,
// half away from zero, and a code of more than six digits is an error.
void setEmpresa(sqlite3_context *context, int, sqlite3_value **argv)
{
    auto *session = static_cast<SqliteSessionState *>(sqlite3_user_data(context));
    if (refusedWithoutRole(context, session, "pkg_talvo_set_empresa"))
        return;
    try {
        const qint64 company = wholeNumberArgument(argv[0]).value_or(0);
        if (!data::CompanyCode::fits(company))
            throw RoutineError(QStringLiteral("numeric field overflow"));
        session->company = company;
        sqlite3_result_null(context);
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void getEmpresa(sqlite3_context *context, int, sqlite3_value **)
{
    const auto *session = static_cast<SqliteSessionState *>(sqlite3_user_data(context));
    if (refusedWithoutRole(context, session, "pkg_talvo_get_empresa"))
        return;
    sqlite3_result_int64(context, session->company);
}

void permissaoEmpresa(sqlite3_context *context, int, sqlite3_value **argv)
{
    auto *session = static_cast<SqliteSessionState *>(sqlite3_user_data(context));
    if (refusedWithoutRole(context, session, "permissao_empresa"))
        return;
    try {
        const std::optional<qint64> company = wholeNumberArgument(argv[0]);
        SqliteStatement rights(session, sqlite3_context_db_handle(context),
                               "select 1 from talvo.usuario_empresa where usuario = ?1 and codigo_empresa = ?2");
        rights.bindText(1, session->user);
        rights.bind(2, company);
        sqlite3_result_int(context, rights.next() ? 1 : 0);
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void setRoleTalvoUser(sqlite3_context *context, int, sqlite3_value **argv)
{
    auto *session = static_cast<SqliteSessionState *>(sqlite3_user_data(context));
    try {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
        const QString password = bytes ? QString::fromUtf8(bytes) : QString();
        bool valid = false;
        if (!password.isEmpty()) {
            InternalAccess access(session);
            SqliteStatement stored(session, sqlite3_context_db_handle(context),
                                   "select sal, hash from talvo.senha_role where nome_role = 'TALVO_USER'");
            valid = stored.next() && RolePasswordHash::hash(stored.text(0), password) == stored.text(1);
        }
        if (!valid) {
            sqlite3_result_error(context, "TALVO_USER: senha do papel inválida", -1);
            return;
        }
        session->roleEnabled = true;
        sqlite3_result_null(context);
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

// PostgreSQL's concat(): the text of every argument that is not null, in order; never
// null. The statements written once for both engines use it for concatenation in
// which a null part counts as empty.
void concat(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    QByteArray text;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
        text.append(bytes, sqlite3_value_bytes(argv[i]));
    }
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void registerFunction(sqlite3 *db, const QString &name, int arguments, SqliteSessionState *session,
                      void (*function)(sqlite3_context *, int, sqlite3_value **), void (*destroy)(void *) = nullptr)
{
    const QByteArray utf8 = name.toUtf8();
    if (sqlite3_create_function_v2(db, utf8.constData(), arguments, SQLITE_UTF8, session, function, nullptr, nullptr, destroy) != SQLITE_OK)
        throw data::DatabaseError(Messages::tr("Cannot set up the SQLite session"), QString::fromUtf8(sqlite3_errmsg(db)));
}

void setUpSession(data::Connection &connection)
{
    sqlite3 *db = handleOf(connection);
    auto state = std::make_unique<SqliteSessionState>();
    state->user = connection.param(QLatin1String(data::Connection::UserNameParam)).trimmed().toUpper();
    SqliteSessionState *session = state.get();
    {
        std::lock_guard lock(g_sessionsMutex);
        g_sessions[db] = std::move(state);
    }
    // The first registration owns the state: SQLite calls forgetSession when it closes.
    registerFunction(db, talvo("usuario"), 0, session, usuario, forgetSession);
    registerFunction(db, talvo("sysdate"), 0, session, sysdate);
    registerFunction(db, talvo("set_nls_parameters"), 0, session, setNlsParameters);
    registerFunction(db, talvo("pkg_talvo_set_empresa"), 1, session, setEmpresa);
    registerFunction(db, talvo("pkg_talvo_get_empresa"), 0, session, getEmpresa);
    registerFunction(db, talvo("permissao_empresa"), 1, session, permissaoEmpresa);
    registerFunction(db, talvo("set_role_talvo_user"), 1, session, setRoleTalvoUser);
    registerFunction(db, QStringLiteral("concat"), -1, session, concat);
    registerCattleRoutines(db, session);
    connection.executeScript(QStringLiteral("create temp table if not exists %1 (chave integer not null, caracter text, numero numeric);")
                                 .arg(talvo("clausula_in")));
    sqlite3_set_authorizer(db, authorize, session);
}

} // namespace

void installSqliteRoutines()
{
    static std::once_flag once;
    std::call_once(once, [] {
        data::Connection::setSessionInitializer(data::Dialect::Sqlite, setUpSession);
        data::Connection::setSessionFinalizer(data::Dialect::Sqlite, finalizeSqliteSession);
    });
}

void finalizeSqliteSession(data::Connection &connection)
{
    std::lock_guard lock(g_sessionsMutex);
    sqlite3 *db = handleOf(connection);
    const auto it = g_sessions.find(db);
    if (it == g_sessions.end())
        return;
    it->second->finalizeStatements();
    // SQLite's own maintenance for a session that wrote: statistics for the tables whose
    // plans lacked them, each analysed over a bounded sample, so a database nobody
    // analysed gains them over time without any run paying for a full ANALYZE. It is
    // upkeep only: a database that cannot be written now simply keeps what it has.
    if (it->second->wroteMain)
        sqlite3_exec(db, "pragma analysis_limit = 400; pragma optimize;", nullptr, nullptr, nullptr);
}

void grantOwnerRights(data::Connection &connection)
{
    connection.ensureOpen();
    if (connection.dialect() != data::Dialect::Sqlite)
        return;
    std::lock_guard lock(g_sessionsMutex);
    const auto it = g_sessions.find(handleOf(connection));
    if (it == g_sessions.end())
        throw data::DatabaseError(Messages::tr("Cannot grant owner rights"),
                                  Messages::tr("the session was opened before installSqliteRoutines()"));
    it->second->owner = true;
}

} // namespace hostdb
