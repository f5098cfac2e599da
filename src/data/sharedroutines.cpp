/*
 * Three small routines over the suite's database: the company logo, the server clock, and deleting
 * the scratch rows of one key. Each builds its statement text for both SQLite and PostgreSQL
 * through qualified(), runs it with a Query on the given connection, and reads the result by
 * column name. Only the logo read swallows failures; the other two let database errors reach the
 * caller.
 */
#include "data/sharedroutines.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/datetimevalue.h"
#include "data/hostroutines.h"
#include "data/messages.h"
#include "data/query.h"

namespace data {

namespace {

DialectText logoStatement()
{
    // The lambda is called once per dialect, so both texts come from one template, and qualified()
    // supplies each dialect's form of the schema and name.
    auto text = [](Dialect d) {
        return QStringList{QStringLiteral("SELECT LOGOTIPO FROM %1").arg(qualified(d, QStringLiteral("talvo_fis"), QStringLiteral("empresa"))),
                           QStringLiteral(" WHERE CODIGO_EMPRESA = %1()").arg(qualified(d, QStringLiteral("talvo"), QStringLiteral("pkg_talvo_get_empresa")))};
    };
    return {text(Dialect::Sqlite), text(Dialect::Postgres)};
}

DialectText clockStatement()
{
    auto text = [](Dialect d) {
        // The alias "Data" is the column name that GetDataHoraServidor reads back.
        return QStringList{QStringLiteral("SELECT %1() \"Data\"").arg(qualified(d, QStringLiteral("talvo"), QStringLiteral("sysdate")))};
    };
    return {text(Dialect::Sqlite), text(Dialect::Postgres)};
}

DialectText cleanupStatement()
{
    auto text = [](Dialect d) {
        return QStringList{QStringLiteral("DELETE FROM %1 WHERE CHAVE = :Chave").arg(qualified(d, QStringLiteral("talvo"), QStringLiteral("clausula_in")))};
    };
    return {text(Dialect::Sqlite), text(Dialect::Postgres)};
}

} // namespace

std::unique_ptr<QImage> GetLogotipoEmpresa(Connection &connection)
{
    try {
        Query query(connection, logoStatement());
        query.open();
        // An empty result means there is no company row; a null column means no logo is stored.
        if (query.isEmpty())
            return nullptr;
        const Field logo = query.field(QStringLiteral("LOGOTIPO"));
        if (logo.isNull())
            return nullptr;
        auto image = std::make_unique<QImage>();
        // Bytes in any format other than BMP fail to load, which also gives null.
        if (!image->loadFromData(logo.asBytes(), "BMP"))
            return nullptr;
        return image;
    } catch (...) {
        return nullptr; // the logo is decoration: no error ever stops a report for it
    }
}

double GetDataHoraServidor(Connection &connection)
{
    Query query(connection, clockStatement());
    query.open();
    const QDateTime now = query.field(QStringLiteral("Data")).asDateTime();
    // An invalid date-time is reported as an error instead of being converted to a date-time
    // value.
    if (!now.isValid())
        throw DatabaseError(Messages::tr("Cannot read the server clock"), Messages::tr("the server gave no date and time"));
    return toDateTimeValue(now);
}

void LimpaClausulaIn(Connection &connection, qint32 Chave)
{
    Query query(connection, cleanupStatement());
    // The name matches the :Chave parameter in the statement text.
    query.setInteger(QStringLiteral("Chave"), Chave);
    query.execute();
}

} // namespace data
