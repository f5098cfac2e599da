/*
 * Installs the suite's database objects into SQLite or PostgreSQL from SQL scripts compiled in as
 * Qt resources, and stores a salted hash of the role password in talvo.senha_role. install rejects
 * an empty password, probes with isInstalled and refuses to overwrite existing objects unless
 * replace is set. The SQLite path then drops the old tables and runs one script. The PostgreSQL
 * path drops the schemas, ensures the talvo_user role and runs three scripts. Both paths end with
 * setRolePassword inside a single transaction. createLogin separately creates or updates one
 * PostgreSQL login.
 */
#include "hostdbsetup/schemainstaller.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/hostroutines.h"
#include "data/query.h"
#include "hostdb/messages.h"
#include "hostdb/rolepasswordhash.h"

#include <QFile>
#include <QSqlError>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this call sits at file scope. It registers
// the hostdbsetup resources so that the :/hostdbsetup/sql/ paths resolve.
static void initHostdbResources()
{
    Q_INIT_RESOURCE(hostdbsetup);
}

namespace hostdb {

namespace {

QString script(const QString &name)
{
    initHostdbResources();
    // A script missing from the resources throws a DatabaseError naming it. Inside inTransaction,
    // that throw rolls the whole install back.
    QFile file(QStringLiteral(":/hostdbsetup/sql/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw data::DatabaseError(Messages::tr("Cannot install the database"), Messages::tr("missing script %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

// Runs the body in one transaction; rolls back when it throws.
template<typename Body>
void inTransaction(data::Connection &connection, Body body)
{
    connection.ensureOpen();
    QSqlDatabase db = connection.database();
    if (!db.transaction())
        throw data::DatabaseError(Messages::tr("Cannot start a transaction"), db.lastError().text());
    // Rolls back on any exception, not only DatabaseError, then rethrows it unchanged so the
    // caller sees the body's own error. The rollback's result is not checked.
    try {
        body();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit())
        throw data::DatabaseError(Messages::tr("Cannot commit"), db.lastError().text());
}

// The role password reaches the server as a statement parameter; with statement logging
// on, the server would write parameter values to its log. Where the installer may
// (a superuser), the database's sessions log none.
void hideParameterValuesInLog(data::Connection &connection)
{
    connection.executeScript(QStringLiteral(
        "do $$ begin "
        "if (select rolsuper from pg_roles where rolname = current_user) then "
        "execute format('alter database %I set log_parameter_max_length = 0', current_database()); "
        "end if; end $$"));
}

// Must name the same schemas as the PostgreSQL probe in isInstalled. A schema listed only here
// would be dropped but never detected; one listed only there would be detected but left standing
// on replace.
const char *const PgSchemas = "talvo, talvo_fis, talvo_pcp, talvo_pec, talvo_fin, talvo_ven";

} // namespace

QString SchemaInstaller::objectName(data::Dialect dialect, const QString &qualifiedName)
{
    return data::qualified(dialect, qualifiedName);
}

// Any count above zero counts as installed, so a partly installed database does too. On SQLite any
// table whose name starts with talvo matches; on PostgreSQL any of the six schemas.
bool SchemaInstaller::isInstalled(data::Connection &connection)
{
    connection.ensureOpen();
    data::Query probe(connection, data::DialectText{
        {QStringLiteral("select count(*) as n from sqlite_master where type = 'table' and name like 'talvo%'")},
        {QStringLiteral("select count(*) as n from pg_namespace where nspname in ('talvo', 'talvo_fis', 'talvo_pcp', 'talvo_pec', 'talvo_fin', 'talvo_ven')")}});
    probe.open();
    return probe.field(QStringLiteral("n")).asInteger() > 0;
}

void SchemaInstaller::install(data::Connection &connection, const QString &rolePassword, bool replace)
{
    if (rolePassword.isEmpty())
        throw data::DatabaseError(Messages::tr("Cannot install the database"), Messages::tr("no role password was given"));
    const bool installed = isInstalled(connection);
    if (installed && !replace)
        throw data::DatabaseError(Messages::tr("Cannot install the database"),
                                  Messages::tr("the database already holds the suite's schemas (use --replace to overwrite them)"));
    const data::Dialect dialect = connection.dialect();
    if (dialect == data::Dialect::Sqlite) {
        if (installed) {
            data::Query tables(connection, QStringList{QStringLiteral(
                "select name from sqlite_master where type = 'table' and name like 'talvo%' order by name")});
            tables.open();
            QString drop = QStringLiteral("PRAGMA foreign_keys = OFF;");
            for (int row = 0; row < tables.rowCount(); ++row)
                drop += QStringLiteral("drop table \"%1\";").arg(tables.value(row, 0).toString());
            connection.executeScript(drop);
            connection.executeScript(QStringLiteral("PRAGMA foreign_keys = ON;"));
        }
        inTransaction(connection, [&] {
            connection.executeScript(script(QStringLiteral("sqlite_tables.sql")));
            setRolePassword(connection, rolePassword);
        });
        return;
    }
    // PostgreSQL runs DDL transactionally, so the drop, the role, the scripts and the password row
    // all roll back together if any step throws.
    inTransaction(connection, [&] {
        if (installed)
            connection.executeScript(QStringLiteral("drop schema if exists %1 cascade").arg(QLatin1String(PgSchemas)));
        // Roles belong to the whole server: two installations into databases of one server
        // at the same moment may both find the role missing, and the second to create it
        // then meets the first one's (tst_hostdb, tst_globallibrary and tst_plugin do so on
        // each new test server). Either way the role is there.
        connection.executeScript(QStringLiteral(
            "do $$ begin if not exists (select 1 from pg_roles where rolname = 'talvo_user') then "
            "create role talvo_user nologin noinherit; end if; "
            "exception when unique_violation or duplicate_object then null; end $$"));
        connection.executeScript(script(QStringLiteral("postgres_tables.sql")));
        connection.executeScript(script(QStringLiteral("postgres_routines.sql")));
        connection.executeScript(script(QStringLiteral("postgres_privileges.sql")));
        hideParameterValuesInLog(connection);
        setRolePassword(connection, rolePassword);
    });
}

// Keeps a single row for TALVO_USER by deleting the old row and inserting one with a fresh salt.
// Running it twice with the same password therefore stores a different salt and hash. Only the
// salt and the hash are stored, both bound as parameters.
void SchemaInstaller::setRolePassword(data::Connection &connection, const QString &rolePassword)
{
    const data::Dialect dialect = connection.dialect();
    const QString table = objectName(dialect, QStringLiteral("talvo.senha_role"));
    data::Query(connection, QStringList{QStringLiteral("delete from %1 where nome_role = 'TALVO_USER'").arg(table)}).execute();
    data::Query insert(connection, QStringList{QStringLiteral("insert into %1 (nome_role, sal, hash) values ('TALVO_USER', :sal, :hash)").arg(table)});
    const QString salt = RolePasswordHash::newSalt();
    insert.setText(QStringLiteral("sal"), salt);
    insert.setText(QStringLiteral("hash"), RolePasswordHash::hash(salt, rolePassword));
    insert.execute();
}

// Any dialect other than PostgreSQL returns without doing anything. The user name is folded to
// lower case, so "Ana" and "ana" name the same role. An existing role is altered and a missing one
// created, both as login noinherit with the given password.
void SchemaInstaller::createLogin(data::Connection &connection, const QString &user, const QString &password)
{
    if (connection.dialect() != data::Dialect::Postgres)
        return;
    // The server quotes the name and the password itself (format %I and %L).
    data::Query statements(connection, QStringList{
        QStringLiteral("select case when exists (select 1 from pg_roles where rolname = lower(cast(:usuario as text)))"),
        QStringLiteral("            then format('alter role %I login noinherit password %L', lower(cast(:usuario as text)), cast(:senha as text))"),
        QStringLiteral("            else format('create role %I login noinherit password %L', lower(cast(:usuario as text)), cast(:senha as text)) end as ddl,"),
        QStringLiteral("       case when exists (select 1 from pg_auth_members m"),
        QStringLiteral("                           join pg_roles r on r.oid = m.roleid join pg_roles u on u.oid = m.member"),
        QStringLiteral("                          where r.rolname = 'talvo_user' and u.rolname = lower(cast(:usuario as text)))"),
        QStringLiteral("            then format('revoke talvo_user from %I', lower(cast(:usuario as text))) end as revoke_role")});
    statements.setText(QStringLiteral("usuario"), user);
    statements.setText(QStringLiteral("senha"), password);
    // DDL does not take bind parameters, so one select with the values bound returns the finished
    // DDL text. It also returns a revoke statement only when the login already belongs to
    // talvo_user; otherwise revoke_role is null.
    statements.open();
    connection.executeScript(statements.field(QStringLiteral("ddl")).asString());
    // A login that is a member of talvo_user could SET ROLE without the password;
    // talvo.set_role_talvo_user lends the membership for one transaction instead.
    if (!statements.field(QStringLiteral("revoke_role")).isNull())
        connection.executeScript(statements.field(QStringLiteral("revoke_role")).asString());
}

} // namespace hostdb
