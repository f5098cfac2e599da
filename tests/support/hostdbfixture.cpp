#include "support/hostdbfixture.h"

#include "data/hostroutines.h"
#include "data/pgconninfo.h"
#include "data/query.h"
#include "startup/programstartup.h"
#include "hostdbsetup/schemainstaller.h"
#include "hostdb/sqliteroutines.h"
#include "support/testdatabases.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace hostdbtest {

data::DialectText both(const QStringList &postgresLines)
{
    QStringList sqlite;
    for (const QString &line : postgresLines)
        sqlite << data::spelled(data::Dialect::Sqlite, line);
    return data::DialectText{sqlite, postgresLines};
}

std::unique_ptr<data::Connection> installedDatabase(data::Dialect dialect, const QString &name, const QTemporaryDir &dir,
                                                    QString *databaseValue)
{
    // As the installer runs: a program of its own, whose start-up ends with it. A test
    // program that stands for a host (tst_plugin) keeps its own texts and locale so.
    const startup::ProgramStartup installer{QString()};
    auto connection = std::make_unique<data::Connection>(QStringLiteral("owner"));
    const QString database = testsupport::freshDatabase(dialect, name, dir);
    connection->setParam(QLatin1String(data::Connection::DatabaseParam), database);
    if (dialect == data::Dialect::Sqlite)
        connection->setParam(QLatin1String(data::Connection::UserNameParam), QStringLiteral("r01_owner"));
    connection->open();
    hostdb::grantOwnerRights(*connection);
    hostdb::SchemaInstaller::install(*connection, RolePassword, false);
    if (databaseValue)
        *databaseValue = database;
    return connection;
}

std::unique_ptr<data::Connection> loginConnection(data::Connection &owner, const QString &databaseValue,
                                                  const QString &user, const QString &password)
{
    auto connection = std::make_unique<data::Connection>(QStringLiteral("login-") + user);
    if (owner.dialect() == data::Dialect::Postgres) {
        hostdb::SchemaInstaller::createLogin(owner, user, password);
        const data::PgConnInfo info = data::parsePgConnInfo(databaseValue);
        connection->setParam(QLatin1String(data::Connection::DatabaseParam), testsupport::postgresTcpUri(user, password, info.dbname));
    } else {
        connection->setParam(QLatin1String(data::Connection::DatabaseParam), databaseValue);
        connection->setParam(QLatin1String(data::Connection::UserNameParam), user);
    }
    return connection;
}

namespace {

QString normalised(const QVariant &value)
{
    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d( \\d\\d:\\d\\d:\\d\\d)?$"));
    if (value.isNull())
        return QStringLiteral("<null>");
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toHex());
    case QMetaType::Double: {
        const double number = value.toDouble();
        return number == std::trunc(number) ? QString::number(qint64(number)) : QString::number(number, 'g', 15);
    }
    default:
        break;
    }
    const QString text = value.toString();
    if (isoDate.match(text).hasMatch())
        return text.size() == 10 ? text + QStringLiteral(" 00:00:00") : text;
    return text;
}

} // namespace

QStringList rowsAsText(data::Connection &connection, const data::DialectText &text)
{
    data::Query query(connection, text);
    query.open();
    QStringList rows;
    for (int r = 0; r < query.rowCount(); ++r) {
        QStringList values;
        for (const QVariant &value : query.row(r))
            values << normalised(value);
        rows << values.join(QStringLiteral(" | "));
    }
    return rows;
}

} // namespace hostdbtest
