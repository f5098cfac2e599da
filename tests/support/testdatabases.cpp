#include "support/testdatabases.h"

#include "data/connection.h"
#include "data/pgconninfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

Q_DECLARE_METATYPE(data::Dialect)

namespace testsupport {

QList<data::Dialect> engines()
{
    return {data::Dialect::Sqlite, data::Dialect::Postgres};
}

QString engineName(data::Dialect dialect)
{
    return dialect == data::Dialect::Postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite");
}

void addEngineColumn()
{
    QTest::addColumn<data::Dialect>("dialect");
}

void addEngineRows(const char *behaviour)
{
    addEngineColumn();
    for (const data::Dialect d : engines()) {
        const QString name = behaviour ? engineName(d) + QLatin1Char('/') + QLatin1String(behaviour) : engineName(d);
        QTest::newRow(qPrintable(name)) << d;
    }
}

bool postgresAvailable()
{
    return !qEnvironmentVariableIsEmpty("R01_TEST_PG");
}

static data::PgConnInfo serverInfo()
{
    return data::parsePgConnInfo(qEnvironmentVariable("R01_TEST_PG"));
}

QString postgresAdminUri(const QString &dbname)
{
    const data::PgConnInfo info = serverInfo();
    return QStringLiteral("postgresql:///%1?host=%2&port=%3&user=%4")
        .arg(dbname, info.host, QString::number(info.port), info.user.isEmpty() ? QStringLiteral("postgres") : info.user);
}

QString postgresTcpUri(const QString &user, const QString &password, const QString &dbname)
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(serverInfo().port);
    url.setUserName(user);
    url.setPassword(password);
    url.setPath(QLatin1Char('/') + dbname);
    return url.toString();
}

QString freshDatabase(data::Dialect dialect, const QString &name, const QTemporaryDir &dir)
{
    if (dialect == data::Dialect::Sqlite) {
        const QString path = dir.filePath(name + QStringLiteral(".sqlite"));
        QFile::remove(path);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) // an empty file is an empty SQLite database
            qFatal("cannot create %s", qPrintable(path));
        return path;
    }
    data::Connection admin(QStringLiteral("admin"));
    admin.setParam(QLatin1String(data::Connection::DatabaseParam), postgresAdminUri());
    admin.open();
    // Test programs run side by side on one server: each gets databases of its own.
    QString db = (QCoreApplication::applicationName() + QLatin1Char('_') + name).toLower();
    db.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    db = db.left(63);
    try {
        admin.executeScript(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(db));
        admin.executeScript(QStringLiteral("CREATE DATABASE \"%1\"").arg(db));
    } catch (const std::exception &error) {
        qWarning("cannot make the test database %s: %s", qPrintable(db), error.what());
        throw;
    }
    return postgresAdminUri(db);
}

} // namespace testsupport
