#include "support/hostdbfixture.h"

#include "data/pgconninfo.h"
#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/datetimevalue.h"
#include "data/query.h"
#include "hostdbsetup/demogenerator.h"
#include "hostdbsetup/schemainstaller.h"
#include "hostdb/sqliteroutines.h"
#include "support/startup.h"
#include "support/testdatabases.h"
#include "support/patience.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <csignal>
#include <functional>

using data::Connection;
using data::DatabaseError;
using data::Dialect;
using data::Query;
using hostdbtest::both;

Q_DECLARE_METATYPE(data::Dialect)

namespace {

// A small SQLite database of its own (one table "old"), made with SQLite alone.
bool makeSqliteFile(const QString &path)
{
    sqlite3 *db = nullptr;
    const bool made = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
        && sqlite3_exec(db, "create table old(x); insert into old values (1);", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return made;
}

// Whether the SQLite file holds a table of that name.
bool hasTable(const QString &path, const char *table)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    bool found = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "select count(*) from sqlite_master where type = 'table' and name = ?", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        found = sqlite3_column_int(statement, 0) > 0;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return found;
}

// What stands at a path, to tell that it is untouched: its kind, where a link points
// and a file's bytes.
QString describe(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("nothing");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(status.st_mode))
        return QStringLiteral("device %1").arg(quint64(status.st_rdev));
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QStringLiteral("file ") + QString::fromLatin1(file.readAll().toHex()) : QStringLiteral("unreadable");
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs one statement with no result rows.
void run(Connection &connection, const QString &postgresText)
{
    Query(connection, both({postgresText})).execute();
}

QVariant single(Connection &connection, const QString &postgresText)
{
    Query query(connection, both({postgresText}));
    query.open();
    return query.rowCount() == 1 ? query.value(0, 0) : QVariant(QStringLiteral("<%1 rows>").arg(query.rowCount()));
}

// A lot fixture for the cattle routines: lot 1 of order 1 with guides 1001-1004 and 1010
// of receiving 1, destination 1 (UE); animal records 1..6 on guide 1.
void seedCattleFixture(Connection &c)
{
    const QStringList statements = {
        "insert into talvo_ven.entidade (id_entidade, nome) values (1, 'José da Silva'), (2, 'Agropecuária Boa Vista Ltda')",
        "insert into talvo_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste')",
        "insert into talvo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) values (1, 1, 'Abate', 1, 'M')",
        "insert into talvo_pec.destino_abate (id_destino_abate, sigla, descricao, prioridade, classificacao_rastreabilidade)"
        " values (1, 'UE', 'União Europeia', 1, 'UE'), (2, 'CON', 'Conserva', 8, 'GERAL'), (3, 'DES', 'Descarte', 9, null)",
        "insert into talvo_pec.motivo_desclassificacao (codigo, sigla, descricao, visib_curral)"
        " values (10, 'BR', 'Brinco ilegível', 1), (11, 'CTR', 'Contusão', 1), (12, 'SIS', 'Fora do SISBOV', 0)",
        "insert into talvo_pec.propriedade_rural (id_propriedade_rural, descricao, cep) values (1, 'Fazenda Santa Rita', '77800000')",
        "insert into talvo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, numero, data_compra, id_entidade_proprietario)"
        " values (1, 1, 1, 500, '2026-12-10', 1), (2, 1, 1, 501, '2026-12-10', null)",
        "insert into talvo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia, id_destino_abate, id_entidade_pecuarista)"
        " values (1, 1, '2026-12-15', 1, 1, null), (2, 2, '2026-12-15', 2, 1, 2), (3, 2, '2026-12-15', 3, null, null)",
        "insert into talvo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural, data_chegada)"
        " values (1, 1, 1, '2026-12-14 18:20:05'), (2, 2, 1, '2026-12-14 19:00:00'), (3, 1, 1, '2026-12-14 19:30:00')",
        "insert into talvo_pec.especie_gado (id_especie_gado, descricao, sexo) values (1, 'Boi', 'M')",
        "insert into talvo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)"
        " values (1, 1, 1, 20), (2, 3, 1, 3)",
        "insert into talvo_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral, situacao, quantidade)"
        " values (1, 1, 1, '12', 'C', 10), (2, 1, 1, '7', 'C', 10), (3, 1, 1, '40', 'X', 10), (4, 1, 2, '12A', 'C', 3)",
        // Lot 1: guides 1001-1004 and 1010 linked to the lot; 2001 reached through pen allocation 4 only.
        "insert into talvo_pec.gta (id_gta, id_recebimento_gado, id_lote_abate, numero, desclassificado, motivo_desclassificacao, faixa3_m, faixa4_m)"
        " values (1, 1, 1, 1003, 0, null, 6, null), (2, 1, 1, 1001, 0, null, 4, null), (3, 1, 1, 1002, 0, null, 4, null),"
        "        (4, 1, 1, 1004, 1, 'SIS', 2, 1), (5, 1, 1, 1010, 1, 'CTR', 2, 2), (6, 3, null, 2001, 0, null, 3, null),"
        "        (7, 2, 2, 3000, 0, null, 1, null)",
        "insert into talvo_pec.dia (id_dia, id_gta, sexo, desclassificado, motivo_desclassificacao)"
        " values (1, 1, 'M', 1, 'BR'), (2, 1, 'M', 1, 'BR'), (3, 1, 'M', 1, 'BR'), (4, 1, 'M', 1, 'CTR'), (5, 1, 'M', 1, 'SIS'), (6, 1, 'M', 0, null)",
        // Record 1: two entries that name a destination, the later one wins; record 2: an entry without destination.
        "insert into talvo_pec.historico_anomalia_dia (id_historico_anomalia_dia, id_dia, motivo_desclassificacao, data_hora, id_destino_abate)"
        " values (1, 1, 'BR', '2026-12-14 20:00:00', 3), (2, 1, 'BR', '2026-12-14 21:00:00', 2), (3, 2, 'BR', '2026-12-14 22:00:00', null)",
        // Guide 5 (1010) is sent to CON by its history.
        "insert into talvo_pec.historico_anomalia_gta (id_historico_anomalia_gta, id_gta, motivo_desclassificacao, data_hora, id_destino_abate)"
        " values (1, 5, 'CTR', '2026-12-14 20:00:00', 2)"};
    for (const QString &statement : statements)
        run(c, statement);
}

} // namespace

class TestHostDb : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_demo[2];
    std::unique_ptr<Connection> m_cattle[2];
    std::unique_ptr<Connection> m_roleOwner[2];
    QString m_roleDatabase[2];

    // The demo data of one seed on the engine, built once per run.
    Connection &demo(Dialect dialect)
    {
        auto &slot = m_demo[int(dialect)];
        if (!slot) {
            slot = hostdbtest::installedDatabase(dialect, QStringLiteral("r01_hostdb_demo"), m_dir);
            hostdb::DemoOptions options;
            options.seed = 7;
            hostdb::DemoGenerator(options).write(*slot);
        }
        return *slot;
    }

    // The database of the role tests, installed once per engine.
    Connection &roleOwner(Dialect dialect)
    {
        auto &owner = m_roleOwner[int(dialect)];
        if (!owner) {
            owner = hostdbtest::installedDatabase(dialect, QStringLiteral("r01_hostdb_role"), m_dir, &m_roleDatabase[int(dialect)]);
            run(*owner, QStringLiteral("insert into talvo_fis.empresa (codigo_empresa, razao_social) values (1, 'A')"));
        }
        return *owner;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        testsupport::startUp();
    }

    void cleanupTestCase()
    {
        for (int i = 0; i < 2; ++i) {
            m_demo[i].reset();
            m_cattle[i].reset();
            m_roleOwner[i].reset();
        }
    }

    void cattleRoutines_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        const QVariant null;
        const QString gta = QStringLiteral("talvo_pec.pkg_registro_abate_gta_lote_abate(%1)");
        const QString next = QStringLiteral("talvo_pec.pkg_historico_anomalia_dia_retorna_proxima_procedencia(%1)");
        const QString nc = QStringLiteral("talvo_pec.pkg_dia_motivo_nc_pre_abate(%1)");
        const struct
        {
            const char *name;
            QString expression;
            QVariant expected;
        } cases[] = {
            {"guides-ranges-with-gap-and-pen-link", gta.arg("1, 1, 0"), QStringLiteral("1001-1004, 1010, 2001")},
            {"guides-every-number", gta.arg("1, 1, 1"), QStringLiteral("1001, 1002, 1003, 1004, 1010, 2001")},
            {"guides-of-another-order-left-out", gta.arg("2, 1, 0"), null},
            {"guides-without-order-filter", gta.arg("null, 1, 0"), QStringLiteral("1001-1004, 1010, 2001")},
            {"one-guide", gta.arg("2, 2, 0"), QStringLiteral("3000")},
            {"one-guide-every-number", gta.arg("2, 2, 1"), QStringLiteral("3000")},
            {"no-guide-is-null", gta.arg("2, 3, 0"), null},
            {"no-guide-every-number-is-null", gta.arg("2, 3, 1"), null},
            {"pens-confirmed-only-short-names-first", "talvo_pec.pkg_lote_abate_currais(1)", QStringLiteral("7, 12, 12A")},
            {"no-pens-is-null", "talvo_pec.pkg_lote_abate_currais(2)", null},
            {"owner-of-lot", "talvo_pec.pkg_lote_abate_nome_pecuarista_lote(2)", QStringLiteral("Agropecuária Boa Vista Ltda")},
            {"lot-without-owner-is-null", "talvo_pec.pkg_lote_abate_nome_pecuarista_lote(1)", null},
            {"owner-of-order", "talvo_pec.pkg_lote_abate_nome_pecuarista(1)", QStringLiteral("José da Silva")},
            {"order-without-owner-is-null", "talvo_pec.pkg_lote_abate_nome_pecuarista(2)", null},
            {"record-latest-destination-entry-wins", next.arg("1, 1, 1"), 2},
            {"record-entry-without-destination-falls-to-lot", next.arg("1, 2, 1"), 1},
            {"guide-history-destination", next.arg("5, 0, 1"), 2},
            {"record-of-diverted-guide-follows-guide", next.arg("5, 6, 1"), 2},
            {"no-history-gives-lot-destination", next.arg("2, 0, 1"), 1},
            {"lot-without-destination-is-null", next.arg("7, 0, 3"), null},
            {"nc-counts-records-and-guides-without-records", nc.arg("1, 1, 0, null"), QStringLiteral("5 - CTR\n3 - BR")},
            {"nc-every-reason-includes-hidden", nc.arg("1, 1, 1, 0"),
             QStringLiteral("5 - CTR\n4 - SIS\n3 - BR")},
            {"nc-for-lot-destination-leaves-diverted-out", nc.arg("1, 1, 0, 1"), QStringLiteral("2 - BR\n1 - CTR")},
            {"nc-for-conserve-destination", nc.arg("1, 1, 0, 2"), QStringLiteral("4 - CTR\n1 - BR")},
            {"nc-none-is-null", nc.arg("2, 2, 0, null"), null},
            // concat() as PostgreSQL has it, on both engines: null parts count as empty.
            {"concat-skips-null-parts", "concat(null, 'a', 1, null, ' - ', 'b')", QStringLiteral("a1 - b")},
            {"concat-of-nulls-is-empty-text", "concat(null, null)", QStringLiteral("")},
        };
        for (Dialect d : testsupport::engines()) {
            for (const auto &c : cases)
                QTest::addRow("%s/%s", qPrintable(testsupport::engineName(d)), c.name) << d << c.expression << c.expected;
        }
    }

    void cattleRoutines()
    {
        QFETCH(Dialect, dialect);
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        R01_REQUIRE_ENGINE(dialect);
        auto &connection = m_cattle[int(dialect)];
        if (!connection) {
            connection = hostdbtest::installedDatabase(dialect, QStringLiteral("r01_hostdb_cattle"), m_dir);
            seedCattleFixture(*connection);
        }
        const QVariant value = single(*connection, QStringLiteral("select %1 as v").arg(expression));
        if (expected.isNull()) {
            QVERIFY2(value.isNull(), qPrintable(value.toString()));
        } else if (expected.metaType().id() == QMetaType::Int) {
            QVERIFY2(!value.isNull(), "null");
            QCOMPARE(qRound64(value.toDouble()), qint64(expected.toInt()));
        } else {
            QCOMPARE(value.toString(), expected.toString());
        }
    }

    // The SQLite routines keep their statements prepared for the session, and the
    // connection's close hook finalises them before the handle closes.
    void routineStatementsFinalisedBeforeClose()
    {
        const std::unique_ptr<Connection> connection = hostdbtest::installedDatabase(Dialect::Sqlite, QStringLiteral("r01_hostdb_statements"), m_dir);
        seedCattleFixture(*connection);
        auto *handle = *static_cast<sqlite3 *const *>(connection->database().driver()->handle().data());
        QCOMPARE(single(*connection, QStringLiteral("select talvo_pec.pkg_dia_motivo_nc_pre_abate(1, 1, 0, null) as v")).toString(),
                 QStringLiteral("5 - CTR\n3 - BR"));
        QVERIFY2(sqlite3_next_stmt(handle, nullptr) != nullptr, "the routines keep no statement between calls");
        // The same call again runs on the kept statements and gives the same text.
        QCOMPARE(single(*connection, QStringLiteral("select talvo_pec.pkg_dia_motivo_nc_pre_abate(1, 1, 0, null) as v")).toString(),
                 QStringLiteral("5 - CTR\n3 - BR"));

        int leftAtClose = -1;
        Connection::setSessionFinalizer(Dialect::Sqlite, [&](Connection &closing) {
            hostdb::finalizeSqliteSession(closing);
            leftAtClose = 0;
            for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
                ++leftAtClose;
        });
        connection->close();
        Connection::setSessionFinalizer(Dialect::Sqlite, hostdb::finalizeSqliteSession);
        QCOMPARE(leftAtClose, 0);
    }

    void sessionRoutines_data() { testsupport::addEngineRows(); }
    void sessionRoutines()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        QString database;
        auto owner = hostdbtest::installedDatabase(dialect, QStringLiteral("r01_hostdb_session"), m_dir, &database);
        run(*owner, QStringLiteral("insert into talvo_fis.empresa (codigo_empresa, razao_social) values (12, 'A'), (13, 'B')"));
        run(*owner, QStringLiteral("insert into talvo.usuario_empresa (usuario, codigo_empresa) values ('R01_SESSAO', 12)"));
        auto login = hostdbtest::loginConnection(*owner, database, QStringLiteral("r01_sessao"), QStringLiteral("s3nha-sessao"));
        login->open();
        Query role(*login, both({QStringLiteral("select talvo.set_role_talvo_user(:senha)")}));
        role.setText(QStringLiteral("senha"), hostdbtest::RolePassword);
        role.open();
        run(*login, QStringLiteral("select talvo.set_nls_parameters()"));

        QCOMPARE(single(*login, QStringLiteral("select talvo.usuario() as u")).toString(), QStringLiteral("R01_SESSAO"));
        QCOMPARE(single(*login, QStringLiteral("select talvo.pkg_talvo_get_empresa() as e")).toDouble(), 0.0);
        Query setCompany(*login, both({QStringLiteral("select talvo.pkg_talvo_set_empresa(:empresa)")}));
        setCompany.setFloat(QStringLiteral("empresa"), 12);
        setCompany.open();
        QCOMPARE(single(*login, QStringLiteral("select talvo.pkg_talvo_get_empresa() as e")).toDouble(), 12.0);
        QCOMPARE(single(*login, QStringLiteral("select talvo.permissao_empresa(12) as p")).toInt(), 1);
        QCOMPARE(single(*login, QStringLiteral("select talvo.permissao_empresa(13) as p")).toInt(), 0);
        // The company is the session's own: another session starts from 0.
        QCOMPARE(single(*owner, QStringLiteral("select talvo.pkg_talvo_get_empresa() as e")).toDouble(), 0.0);

        // The clock: whole seconds, moved by the adjustment table.
        // The server's clock reads as a wall-clock value: compared with the local clock's.
        // The server reads its clock between two local readings, to the whole second.
        const auto readsBetween = [](const QDateTime &value, const QDateTime &before, const QDateTime &after) {
            return value >= before.addMSecs(-before.time().msec()) && value <= after;
        };
        QDateTime before = data::wallClock(QDateTime::currentDateTime());
        const QDateTime server = data::toDateTime(single(*login, QStringLiteral("select talvo.sysdate() as d")));
        QDateTime after = data::wallClock(QDateTime::currentDateTime());
        QVERIFY(server.isValid());
        QCOMPARE(server.time().msec(), 0);
        QVERIFY2(readsBetween(server, before, after), qPrintable(server.toString(Qt::ISODate)));
        run(*owner, QStringLiteral("update talvo.ajuste_relogio set segundos = 4 * 3600"));
        before = data::wallClock(QDateTime::currentDateTime());
        const QDateTime moved = data::toDateTime(single(*login, QStringLiteral("select talvo.sysdate() as d")));
        after = data::wallClock(QDateTime::currentDateTime());
        QVERIFY2(readsBetween(moved.addSecs(-4 * 3600), before, after), qPrintable(moved.toString(Qt::ISODate)));
    }

    // The session's company is held as the company column holds a code, alike on both
    // engines: a fraction is rounded half away from zero, null is 0, and a code of more
    // than six digits is an error that leaves the company as it was.
    void companyRoutineHoldsACode_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<QVariant>("company");  // null: bound as a null float
        QTest::addColumn<QVariant>("expected"); // invalid: the call fails
        for (Dialect d : testsupport::engines()) {
            const QByteArray e = testsupport::engineName(d).toLatin1();
            QTest::addRow("%s/whole-code", e.constData()) << d << QVariant(12.0) << QVariant(12.0);
            QTest::addRow("%s/half-rounds-up", e.constData()) << d << QVariant(2.5) << QVariant(3.0);
            QTest::addRow("%s/negative-half-rounds-down", e.constData()) << d << QVariant(-2.5) << QVariant(-3.0);
            QTest::addRow("%s/null-is-zero", e.constData()) << d << QVariant() << QVariant(0.0);
            QTest::addRow("%s/largest-code", e.constData()) << d << QVariant(999999.4) << QVariant(999999.0);
            QTest::addRow("%s/rounds-to-seven-digits", e.constData()) << d << QVariant(999999.5) << QVariant();
            QTest::addRow("%s/beyond-a-64-bit-integer", e.constData()) << d << QVariant(1e20) << QVariant();
        }
    }

    void companyRoutineHoldsACode()
    {
        QFETCH(Dialect, dialect);
        QFETCH(QVariant, company);
        QFETCH(QVariant, expected);
        R01_REQUIRE_ENGINE(dialect);
        Connection &owner = roleOwner(dialect);
        Query setCompany(owner, both({QStringLiteral("select talvo.pkg_talvo_set_empresa(:empresa)")}));
        setCompany.setFloat(QStringLiteral("empresa"), 7);
        setCompany.open();
        if (company.isNull())
            setCompany.setNull(QStringLiteral("empresa"), data::ParamType::Float);
        else
            setCompany.setFloat(QStringLiteral("empresa"), company.toDouble());
        if (expected.isValid()) {
            setCompany.open();
        } else {
            QVERIFY_THROWS_EXCEPTION(DatabaseError, setCompany.open());
            expected = 7.0;
        }
        QCOMPARE(single(owner, QStringLiteral("select talvo.pkg_talvo_get_empresa() as e")).toDouble(), expected.toDouble());
    }

    void rolePassword_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<QVariant>("password");
        QTest::addColumn<bool>("enabled");
        for (Dialect d : testsupport::engines()) {
            const QString e = testsupport::engineName(d);
            QTest::addRow("%s/right-password-enables-role", qPrintable(e)) << d << QVariant(hostdbtest::RolePassword) << true;
            QTest::addRow("%s/wrong-password-fails", qPrintable(e)) << d << QVariant(QStringLiteral("TESTE0ROLE0PASSWORD0123456780")) << false;
            QTest::addRow("%s/lower-case-password-fails", qPrintable(e)) << d << QVariant(hostdbtest::RolePassword.toLower()) << false;
            QTest::addRow("%s/empty-password-fails", qPrintable(e)) << d << QVariant(QString(QLatin1String(""))) << false;
            QTest::addRow("%s/missing-password-fails", qPrintable(e)) << d << QVariant() << false;
        }
    }

    void rolePassword()
    {
        QFETCH(Dialect, dialect);
        QFETCH(QVariant, password);
        QFETCH(bool, enabled);
        R01_REQUIRE_ENGINE(dialect);
        auto login = hostdbtest::loginConnection(roleOwner(dialect), m_roleDatabase[int(dialect)], QStringLiteral("r01_papel"), QStringLiteral("s3nha-papel"));
        login->open();
        const QString read = QStringLiteral("select count(*) as n from talvo_fis.empresa");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, single(*login, read)); // nothing before the role

        Query role(*login, both({QStringLiteral("select talvo.set_role_talvo_user(:senha)")}));
        if (password.isNull())
            role.setNull(QStringLiteral("senha"), data::ParamType::Text);
        else
            role.setText(QStringLiteral("senha"), password.toString());
        if (enabled) {
            role.open();
            QCOMPARE(single(*login, read).toInt(), 1);
            return;
        }
        try {
            role.open();
            QFAIL("the role was enabled");
        } catch (const DatabaseError &error) {
            QVERIFY2(error.databaseText().contains(QStringLiteral("TALVO_USER: senha do papel inválida")), qPrintable(error.message()));
            if (!password.toString().isEmpty())
                QVERIFY2(!error.message().contains(password.toString()), "the error repeats the password");
        }
        QVERIFY_THROWS_EXCEPTION(DatabaseError, single(*login, read));
        // The password's hash is no login's business, role or not.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, single(*login, QStringLiteral("select hash from talvo.senha_role")));
    }

    // A login reaches talvo_user only through talvo.set_role_talvo_user with the role
    // password: no direct password check to guess against, no SET ROLE of its own.
    void loginCannotTakeTheRoleAlone_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("password-check-is-not-callable") << QStringLiteral("select talvo.confere_senha_role('x')");
        QTest::newRow("set-role-without-password-is-refused") << QStringLiteral("set role talvo_user");
        QTest::newRow("end-of-a-loan-is-not-callable") << QStringLiteral("select talvo.encerra_emprestimo_role()");
        QTest::newRow("loan-records-are-not-writable") << QStringLiteral("delete from talvo.emprestimo_role");
    }

    void loginCannotTakeTheRoleAlone()
    {
        QFETCH(QString, statement);
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        auto &owner = roleOwner(Dialect::Postgres);
        auto login = hostdbtest::loginConnection(owner, m_roleDatabase[int(Dialect::Postgres)], QStringLiteral("r01_papel"), QStringLiteral("s3nha-papel"));
        login->open();
        try {
            login->executeScript(statement);
            QFAIL("the login ran it");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.nativeCode(), QStringLiteral("42501")); // insufficient privilege
        }
        // With the password, the role is enabled and the login is still no member of it.
        Query role(*login, both({QStringLiteral("select talvo.set_role_talvo_user(:senha)")}));
        role.setText(QStringLiteral("senha"), hostdbtest::RolePassword);
        role.open();
        QCOMPARE(single(*login, QStringLiteral("select current_user::text as u")).toString(), QStringLiteral("talvo_user"));
        QCOMPARE(single(owner, QStringLiteral("select count(*) as n from pg_auth_members m join pg_roles r on r.oid = m.member"
                                              " where r.rolname = 'r01_papel'")).toInt(), 0);
    }

    // Whatever path borrows the membership of talvo_user, it ends with the transaction
    // that borrowed it: a later session of the login is refused SET ROLE.
    void noMembershipOutlivesItsTransaction_data()
    {
        QTest::addColumn<QString>("script"); // %1: the role password
        QTest::newRow("enabling-routine") << QStringLiteral("select talvo.set_role_talvo_user('%1')");
        QTest::newRow("direct-loan") << QStringLiteral("select talvo.empresta_role_talvo_user('%1')");
        QTest::newRow("direct-loan-twice") << QStringLiteral("select talvo.empresta_role_talvo_user('%1'); select talvo.empresta_role_talvo_user('%1')");
        QTest::newRow("direct-loan-in-a-transaction")
            << QStringLiteral("begin; select talvo.empresta_role_talvo_user('%1'); set role talvo_user; commit");
        QTest::newRow("direct-loan-with-constraints-immediate")
            << QStringLiteral("begin; set constraints all immediate; select talvo.empresta_role_talvo_user('%1'); commit");
        QTest::newRow("direct-loan-rolled-back") << QStringLiteral("begin; select talvo.empresta_role_talvo_user('%1'); rollback");
    }

    void noMembershipOutlivesItsTransaction()
    {
        QFETCH(QString, script);
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        auto &owner = roleOwner(Dialect::Postgres);
        const QString database = m_roleDatabase[int(Dialect::Postgres)];
        auto login = hostdbtest::loginConnection(owner, database, QStringLiteral("r01_papel"), QStringLiteral("s3nha-papel"));
        login->open();
        login->executeScript(script.arg(hostdbtest::RolePassword));
        login->close();
        const QString members = QStringLiteral("select count(*) as n from pg_auth_members m join pg_roles r on r.oid = m.member"
                                               " where r.rolname = 'r01_papel'");
        QCOMPARE(single(owner, members).toInt(), 0);
        QCOMPARE(single(owner, QStringLiteral("select count(*) as n from talvo.emprestimo_role")).toInt(), 0);
        auto later = hostdbtest::loginConnection(owner, database, QStringLiteral("r01_papel"), QStringLiteral("s3nha-papel"));
        later->open();
        try {
            later->executeScript(QStringLiteral("set role talvo_user"));
            QFAIL("a later session took the role without the password");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.nativeCode(), QStringLiteral("42501")); // insufficient privilege
        }
    }

    // A login that is a member of talvo_user on its own keeps its membership when it
    // enables the role with the password.
    void ownMembershipIsNoLoan()
    {
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        auto &owner = roleOwner(Dialect::Postgres);
        auto login = hostdbtest::loginConnection(owner, m_roleDatabase[int(Dialect::Postgres)], QStringLiteral("r01_membro"), QStringLiteral("s3nha-membro"));
        owner.executeScript(QStringLiteral("grant talvo_user to r01_membro"));
        login->open();
        auto revoke = qScopeGuard([&] { owner.executeScript(QStringLiteral("revoke talvo_user from r01_membro")); });
        login->executeScript(QStringLiteral("select talvo.set_role_talvo_user('%1')").arg(hostdbtest::RolePassword));
        QCOMPARE(single(owner, QStringLiteral("select count(*) as n from pg_auth_members m join pg_roles r on r.oid = m.member"
                                              " where r.rolname = 'r01_membro'")).toInt(), 1);
    }

    // Each new session removes, in a bounded batch, the scratch rows of sessions that
    // have ended; rows of live sessions stay.
    void scratchRowsOfEndedSessionsAreRemoved()
    {
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        QString database;
        auto owner = hostdbtest::installedDatabase(Dialect::Postgres, QStringLiteral("r01_hostdb_ended"), m_dir, &database);
        auto live = hostdbtest::loginConnection(*owner, database, QStringLiteral("r01_ana"), QStringLiteral("s3nha-ana"));
        live->open();
        const QString liveKey = single(*live, QStringLiteral("select talvo.sessao_atual() as k")).toString();
        const QString livePid = liveKey.section(QLatin1Char('@'), 0, 0);
        // 5003 rows of ended sessions (one of them had the live session's process id
        // before it; the others process ids above any the system gives), and 2 of the
        // live session.
        Query fill(*owner, QStringList{QStringLiteral(
            "insert into talvo.clausula_in_sessao (sessao, chave, caracter, numero)"
            " select case when g = 1 then cast(:pid as text) || '@20200101000000000000'"
            "             else (g % 7 + 5000000)::text || '@2020010100000000000' || (g % 7)::text end,"
            "        1, 'OLD', g from generate_series(1, 5003) g"
            " union all select cast(:live as text), 2, 'LIVE', 1 union all select cast(:live as text), 3, 'LIVE', 2")});
        fill.setText(QStringLiteral("pid"), livePid);
        fill.setText(QStringLiteral("live"), liveKey);
        fill.execute();
        auto ended = [&] {
            return single(*owner, QStringLiteral("select count(*) as n from talvo.clausula_in_sessao where caracter = 'OLD'")).toInt();
        };
        const QString cleanup = QStringLiteral("select talvo.limpa_clausula_in_encerradas()");
        single(*owner, cleanup);
        QCOMPARE(ended(), 3); // at most 5000 a call
        single(*owner, cleanup);
        QCOMPARE(ended(), 0);
        QCOMPARE(single(*owner, QStringLiteral("select count(*) as n from talvo.clausula_in_sessao where sessao = '%1'").arg(liveKey)).toInt(), 2);
    }

    void scratchRowsArePrivate_data() { testsupport::addEngineRows(); }
    void scratchRowsArePrivate()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        QString database;
        auto owner = hostdbtest::installedDatabase(dialect, QStringLiteral("r01_hostdb_scratch"), m_dir, &database);
        auto first = hostdbtest::loginConnection(*owner, database, QStringLiteral("r01_ana"), QStringLiteral("s3nha-ana"));
        auto second = hostdbtest::loginConnection(*owner, database, QStringLiteral("r01_beto"), QStringLiteral("s3nha-beto"));
        for (Connection *c : {first.get(), second.get()}) {
            c->open();
            Query role(*c, both({QStringLiteral("select talvo.set_role_talvo_user(:senha)")}));
            role.setText(QStringLiteral("senha"), hostdbtest::RolePassword);
            role.open();
        }
        // Both stage key 4 at the same moment: each deletes, then each inserts, then each reads.
        run(*first, QStringLiteral("insert into talvo.clausula_in (chave, caracter, numero) values (3, 'X', 1)"));
        run(*first, QStringLiteral("delete from talvo.clausula_in where chave = 4"));
        run(*second, QStringLiteral("delete from talvo.clausula_in where chave = 4"));
        run(*first, QStringLiteral("insert into talvo.clausula_in (chave, caracter, numero) values (4, 'UE', 120), (4, 'MI', 30)"));
        run(*second, QStringLiteral("insert into talvo.clausula_in (chave, caracter, numero) values (4, 'UE', 7)"));
        run(*second, QStringLiteral("delete from talvo.clausula_in where chave = 4 and caracter = 'MI'"));
        const QString readBack = QStringLiteral("select caracter, sum(numero) as n from talvo.clausula_in where chave = 4 group by caracter order by caracter");
        QCOMPARE(hostdbtest::rowsAsText(*first, both({readBack})), (QStringList{QStringLiteral("MI | 30"), QStringLiteral("UE | 120")}));
        QCOMPARE(hostdbtest::rowsAsText(*second, both({readBack})), (QStringList{QStringLiteral("UE | 7")}));
        // Deleting key 4 leaves other keys alone.
        run(*first, QStringLiteral("delete from talvo.clausula_in where chave = 4"));
        QCOMPARE(single(*first, QStringLiteral("select count(*) as n from talvo.clausula_in")).toInt(), 1);

        if (dialect == Dialect::Postgres) {
            // A row left by an ended session with the same process id is not this session's.
            const QString key = single(*first, QStringLiteral("select talvo.sessao_atual() as k")).toString();
            Query stale(*owner, QStringList{QStringLiteral("insert into talvo.clausula_in_sessao (sessao, chave, caracter, numero) values (:s, 4, 'OLD', 99)")});
            stale.setText(QStringLiteral("s"), key.section(QLatin1Char('@'), 0, 0) + QStringLiteral("@20200101000000000000"));
            stale.execute();
            QCOMPARE(hostdbtest::rowsAsText(*first, both({readBack})), QStringList());
            // Logins never reach the rows of other sessions directly.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, single(*first, QStringLiteral("select count(*) from talvo.clausula_in_sessao")));
        } else {
            // A new connection starts with an empty list.
            auto third = hostdbtest::loginConnection(*owner, database, QStringLiteral("r01_caio"), QString());
            third->open();
            Query role(*third, both({QStringLiteral("select talvo.set_role_talvo_user(:senha)")}));
            role.setText(QStringLiteral("senha"), hostdbtest::RolePassword);
            role.open();
            QCOMPARE(single(*third, QStringLiteral("select count(*) as n from talvo.clausula_in")).toInt(), 0);
        }
    }

    void routinesAgreeAcrossEngines()
    {
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        Connection &sqlite = demo(Dialect::Sqlite);
        Connection &postgres = demo(Dialect::Postgres);
        const QList<QStringList> statements = {
            {QStringLiteral("select l.id_lote_abate,"),
             QStringLiteral("       talvo_pec.pkg_lote_abate_currais(l.id_lote_abate) as currais,"),
             QStringLiteral("       talvo_pec.pkg_registro_abate_gta_lote_abate(l.id_ordem_compra_gado, l.id_lote_abate, 0) as faixas,"),
             QStringLiteral("       talvo_pec.pkg_registro_abate_gta_lote_abate(l.id_ordem_compra_gado, l.id_lote_abate, 1) as numeros,"),
             QStringLiteral("       talvo_pec.pkg_dia_motivo_nc_pre_abate(l.id_ordem_compra_gado, l.id_lote_abate, 0, l.id_destino_abate) as nc,"),
             QStringLiteral("       talvo_pec.pkg_dia_motivo_nc_pre_abate(l.id_ordem_compra_gado, l.id_lote_abate, 1, null) as nc_todos,"),
             QStringLiteral("       talvo_pec.pkg_lote_abate_nome_pecuarista_lote(l.id_lote_abate) as pecuarista_lote,"),
             QStringLiteral("       talvo_pec.pkg_lote_abate_nome_pecuarista(l.id_ordem_compra_gado) as pecuarista"),
             QStringLiteral("  from talvo_pec.lote_abate l order by l.id_lote_abate")},
            {QStringLiteral("select g.id_gta, talvo_pec.pkg_historico_anomalia_dia_retorna_proxima_procedencia(g.id_gta, 0, g.id_lote_abate) as destino"),
             QStringLiteral("  from talvo_pec.gta g order by g.id_gta")},
            {QStringLiteral("select d.id_dia, talvo_pec.pkg_historico_anomalia_dia_retorna_proxima_procedencia(d.id_gta, d.id_dia, g.id_lote_abate) as destino"),
             QStringLiteral("  from talvo_pec.dia d join talvo_pec.gta g on g.id_gta = d.id_gta order by d.id_dia")},
            {QStringLiteral("select e.codigo_empresa, talvo.permissao_empresa(e.codigo_empresa) as p from talvo_fis.empresa e order by 1")},
        };
        QStringList lotRows;
        for (const QStringList &statement : statements) {
            const QStringList fromSqlite = hostdbtest::rowsAsText(sqlite, both(statement));
            const QStringList fromPostgres = hostdbtest::rowsAsText(postgres, both(statement));
            QVERIFY(!fromSqlite.isEmpty());
            QCOMPARE(fromSqlite.size(), fromPostgres.size());
            for (int i = 0; i < fromSqlite.size(); ++i)
                QCOMPARE(fromSqlite.at(i), fromPostgres.at(i));
            if (lotRows.isEmpty())
                lotRows = fromSqlite;
        }
        // The demo data exercises every shape of the texts compared above.
        // Columns: lot, pens, ranges, numbers, nc, nc of every reason, lot owner, order owner.
        auto any = [&](int column, const std::function<bool(const QString &)> &test) {
            return std::any_of(lotRows.cbegin(), lotRows.cend(), [&](const QString &row) {
                return test(row.split(QStringLiteral(" | ")).at(column));
            });
        };
        QVERIFY(any(2, [](const QString &v) { return v.contains(QLatin1Char('-')) && v.contains(QLatin1Char(',')); }));
        QVERIFY(any(2, [](const QString &v) { return v != QLatin1String("<null>") && !v.contains(QLatin1Char(',')); }));
        QVERIFY(any(4, [](const QString &v) { return v.contains(QLatin1Char('\n')); }));
        QVERIFY(any(4, [](const QString &v) { return v == QLatin1String("<null>"); }));
        QVERIFY(any(5, [](const QString &v) { return v.count(QLatin1Char('\n')) >= 2; }));
        QVERIFY(any(6, [](const QString &v) { return v != QLatin1String("<null>"); }));
        QVERIFY(any(7, [](const QString &v) { return v == QLatin1String("<null>"); }));
        QVERIFY(any(1, [](const QString &v) { return v.contains(QLatin1Char('A')); }));
    }

    void demoGeneratorGivesSameRowsOnBothEngines()
    {
        R01_REQUIRE_ENGINE(Dialect::Postgres);
        Connection &sqlite = demo(Dialect::Sqlite);
        Connection &postgres = demo(Dialect::Postgres);
        const QStringList tables = {
            "talvo_ven.entidade", "talvo_fin.cidade", "talvo_fin.cep", "talvo_pec.propriedade_rural", "talvo_fis.empresa",
            "talvo_pcp.linha_producao", "talvo_pec.parametros", "talvo.usuario_empresa", "talvo_pec.destino_abate",
            "talvo_pec.especie_gado", "talvo_pec.motivo_desclassificacao", "talvo_pec.motivo_abate_sanitario",
            "talvo_pec.ordem_compra_gado", "talvo_pec.lote_abate", "talvo_pec.recebimento_gado", "talvo_pec.item_recebimento_gado",
            "talvo_pec.lote_abate_curral", "talvo_pec.gta", "talvo_pec.historico_anomalia_gta", "talvo_pec.dia",
            "talvo_pec.historico_anomalia_dia", "talvo_pec.registro_abate", "talvo_pec.abate_sanitario"};
        for (const QString &table : tables) {
            const QStringList statement = {QStringLiteral("select * from %1 order by 1, 2").arg(table)};
            const QStringList fromSqlite = hostdbtest::rowsAsText(sqlite, both(statement));
            const QStringList fromPostgres = hostdbtest::rowsAsText(postgres, both(statement));
            QVERIFY2(!fromSqlite.isEmpty(), qPrintable(table));
            QVERIFY2(fromSqlite == fromPostgres, qPrintable(QStringLiteral("%1 differs (%2 and %3 rows)").arg(table).arg(fromSqlite.size()).arg(fromPostgres.size())));
        }
        // What the demo day holds: about 1,500 head in about 40 lots on the demo line on 15/12/2026.
        const QStringList day = hostdbtest::rowsAsText(sqlite, both({
            QStringLiteral("select count(distinct l.id_lote_abate), sum(lc.quantidade + coalesce(lc.quantidade_rejeitado, 0)"),
            QStringLiteral("       + coalesce(lc.quantidade_emergencia, 0) + coalesce(lc.quantidade_morto, 0))"),
            QStringLiteral("  from talvo_pec.lote_abate l join talvo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = l.id_ordem_compra_gado"),
            QStringLiteral("  join talvo_pec.lote_abate_curral lc on lc.id_lote_abate = l.id_lote_abate and lc.situacao = 'C'"),
            QStringLiteral(" where o.id_linha_producao = 101 and l.data = '2026-12-15'")}));
        QCOMPARE(day.size(), 1);
        const int lots = day.first().section(QStringLiteral(" | "), 0, 0).toInt();
        const int head = day.first().section(QStringLiteral(" | "), 1, 1).toInt();
        QVERIFY2(lots >= 30 && lots <= 50, qPrintable(day.first()));
        QCOMPARE(head, 1500);
    }

    // The command line never repeats the password part of a connection text.
    void commandLineMasksConnectionPasswords_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const QString uri = QStringLiteral("postgresql://ana:S3cr3tPw@127.0.0.1:99999999/db");
        QTest::newRow("lines-malformed-uri") << QStringList{QStringLiteral("lines"), QStringLiteral("--server"), uri};
        QTest::newRow("lines-misspelt-scheme") << QStringList{QStringLiteral("lines"), QStringLiteral("--server"), QStringLiteral("postgresq://ana:S3cr3tPw@127.0.0.1/db")};
        QTest::newRow("lines-unreachable-key-value") << QStringList{QStringLiteral("lines"), QStringLiteral("--server"), QStringLiteral("host=127.0.0.1 port=1 password=S3cr3tPw")};
        QTest::newRow("demo-db-malformed-uri") << QStringList{QStringLiteral("demo-db"), QStringLiteral("--server"), uri};
    }

    void commandLineMasksConnectionPasswords()
    {
        QFETCH(QStringList, arguments);
        QProcess process;
        process.start(qEnvironmentVariable("R01_BUILD_DIR") + QStringLiteral("/r01"), arguments);
        QVERIFY(process.waitForFinished(testsupport::ProcessWaitMs));
        const QString output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(output.contains(QStringLiteral("Não foi possível conectar")), qPrintable(output));
        QVERIFY2(!output.contains(QLatin1String("S3cr3tPw")), qPrintable(output));
    }

    void demoDbCommand_data()
    {
        testsupport::addEngineRows("refuses-overwrite-without-replace");
    }

    void demoDbCommand()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        const QString program = qEnvironmentVariable("R01_BUILD_DIR") + QStringLiteral("/r01");
        QVERIFY2(QFile::exists(program), qPrintable(program));
        QString target;
        if (dialect == Dialect::Sqlite) {
            target = m_dir.filePath(QStringLiteral("command.sqlite"));
            QFile::remove(target);
            QVERIFY(makeSqliteFile(target));
        } else {
            target = testsupport::freshDatabase(dialect, QStringLiteral("r01_hostdb_command"), m_dir);
        }
        auto runCommand = [&](const QStringList &extra, QString *output) {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("R01_ROLE_PASSWORD"));
            environment.remove(QStringLiteral("R01_PASSWORD"));
            process.setProcessEnvironment(environment);
            process.start(program, QStringList{QStringLiteral("demo-db"), QStringLiteral("--server"), target,
                                               QStringLiteral("--head"), QStringLiteral("60"), QStringLiteral("--seed"), QStringLiteral("3")} + extra);
            if (!process.waitForFinished(testsupport::ProcessWaitMs))
                return -1;
            *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
            return process.exitCode();
        };
        QString output;
        if (dialect == Dialect::Postgres) {
            QCOMPARE(runCommand({}, &output), 0); // a database without the suite's schemas is filled
        } else {
            QCOMPARE(runCommand({}, &output), 1);
            QVERIFY2(output.contains(QStringLiteral("--replace")), qPrintable(output));
            QVERIFY(hasTable(target, "old"));
        }
        QCOMPARE(runCommand({}, &output), 1);
        QVERIFY2(output.contains(QStringLiteral("use --replace")), qPrintable(output));
        QCOMPARE(runCommand({QStringLiteral("--replace")}, &output), 0);
        if (dialect == Dialect::Sqlite) {
            QVERIFY(!hasTable(target, "old"));
            QVERIFY(hasTable(target, "talvo_pec__lote_abate"));
        }
        // Where the passwords are set, never their values.
        QVERIFY2(output.contains(QRegularExpression(QStringLiteral("senha do papel: definida na linha role_password= de \\S*r01-demo\\.conf"))), qPrintable(output));
        if (dialect == Dialect::Postgres)
            QVERIFY2(output.contains(QRegularExpression(QStringLiteral("senha de login: definida na linha login_password= de \\S*r01-demo\\.conf"))), qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("TALVODEMO2026R01ROLEUSER00001")), qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("r01-demo-2026")), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("usuário: r01_demo")), qPrintable(output));

        // The demo login reaches its companies once the role is enabled.
        Connection login(QStringLiteral("demo-login"));
        login.setParam(QLatin1String(Connection::DatabaseParam), dialect == Dialect::Postgres
            ? testsupport::postgresTcpUri(QStringLiteral("r01_demo"), QStringLiteral("r01-demo-2026"), data::parsePgConnInfo(target).dbname)
            : target);
        login.setParam(QLatin1String(Connection::UserNameParam), QStringLiteral("r01_demo"));
        Query role(login, both({QStringLiteral("select talvo.set_role_talvo_user(:senha)")}));
        role.setText(QStringLiteral("senha"), QStringLiteral("TALVODEMO2026R01ROLEUSER00001"));
        role.open();
        QCOMPARE(hostdbtest::rowsAsText(login, both({QStringLiteral(
                     "select codigo_empresa from talvo_fis.empresa where talvo.permissao_empresa(codigo_empresa) = 1 order by 1")})),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    }

    // A signal while demo-db writes a new SQLite file leaves nothing in the folder: not
    // the hidden temporary database, not a journal beside it.
    void demoDbSignalLeavesNothing_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("sigterm-while-writing") << int(SIGTERM);
        QTest::newRow("sigint-while-writing") << int(SIGINT);
        QTest::newRow("sighup-while-writing") << int(SIGHUP);
    }

    void demoDbSignalLeavesNothing()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("R01_ROLE_PASSWORD"), hostdbtest::RolePassword);
        environment.insert(QStringLiteral("R01_PASSWORD"), QStringLiteral("demo"));
        process.setProcessEnvironment(environment);
        process.start(qEnvironmentVariable("R01_BUILD_DIR") + QStringLiteral("/r01"),
                      {QStringLiteral("demo-db"), QStringLiteral("--server"), folder.filePath(QStringLiteral("demo.sqlite")),
                       QStringLiteral("--head"), QStringLiteral("1000000"), QStringLiteral("--days"), QStringLiteral("366")});
        QVERIFY(process.waitForStarted());
        // Once the hidden database has pages on the disk, the run is writing it.
        const auto writtenFiles = [&] {
            qint64 bytes = 0;
            for (const QFileInfo &entry : QDir(folder.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
                bytes += entry.size();
            return bytes;
        };
        R01_TRY_VERIFY(writtenFiles() > 0 || process.state() == QProcess::NotRunning);
        QCOMPARE(process.state(), QProcess::Running);
        ::kill(pid_t(process.processId()), signalNumber);
        QVERIFY(process.waitForFinished(testsupport::ProcessWaitMs));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        const QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    }

    // --replace replaces an SQLite database file and nothing else; what it refuses stays
    // as it was, and no file is left beside it.
    void demoDbReplacesOnlyAnSqliteFile_data()
    {
        QTest::addColumn<QString>("standing"); // what stands at the path
        QTest::addColumn<QString>("refusal");  // what the one error line holds; empty: replaced
        QTest::newRow("sqlite-database-is-replaced") << "sqlite" << QString();
        QTest::newRow("empty-file-is-replaced") << "empty" << QString();
        QTest::newRow("text-file-is-refused") << "text" << "não é um arquivo de banco de dados SQLite";
        QTest::newRow("fifo-is-refused") << "fifo" << "não é um arquivo comum";
        QTest::newRow("folder-is-refused") << "folder" << "não é um arquivo comum";
        QTest::newRow("device-is-refused") << "device" << "não é um arquivo comum";
        QTest::newRow("link-to-a-database-is-refused") << "link" << "é um link simbólico";
    }

    void demoDbReplacesOnlyAnSqliteFile()
    {
        QFETCH(QString, standing);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("demo.sqlite"));
        const QString linked = dir.filePath(QStringLiteral("linked.sqlite"));
        const QByteArray encoded = QFile::encodeName(target);
        if (standing == QLatin1String("sqlite")) {
            QVERIFY(makeSqliteFile(target));
        } else if (standing == QLatin1String("empty") || standing == QLatin1String("text")) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (standing == QLatin1String("text"))
                QCOMPARE(file.write("not a demo\n"), qint64(11));
        } else if (standing == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
        } else if (standing == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("demo.sqlite")));
        } else if (standing == QLatin1String("device")) {
            if (::mknod(encoded.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("this user may not make a device node");
        } else if (standing == QLatin1String("link")) {
            QVERIFY(makeSqliteFile(linked));
            QVERIFY(QFile::link(linked, target));
        }
        const QString before = describe(target);
        const QString linkedBefore = describe(linked);
        const QStringList entries = entriesOf(dir.path());

        QProcess process;
        process.start(qEnvironmentVariable("R01_BUILD_DIR") + QStringLiteral("/r01"),
                      {QStringLiteral("demo-db"), QStringLiteral("--server"), target, QStringLiteral("--head"), QStringLiteral("12"), QStringLiteral("--replace")});
        QVERIFY(process.waitForFinished(testsupport::ProcessWaitMs));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(entriesOf(dir.path()), entries); // nothing left beside it
        if (refusal.isEmpty()) {
            QVERIFY2(process.exitCode() == 0, qPrintable(err));
            QVERIFY(!hasTable(target, "old"));
            QVERIFY(hasTable(target, "talvo_pec__lote_abate"));
            return;
        }
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
        QVERIFY2(err.startsWith(QStringLiteral("r01 demo-db: não é possível substituir ")) && err.contains(refusal), qPrintable(err));
        QCOMPARE(describe(target), before);
        QCOMPARE(describe(linked), linkedBefore);
    }
};

QTEST_GUILESS_MAIN(TestHostDb)
#include "tst_hostdb.moc"
