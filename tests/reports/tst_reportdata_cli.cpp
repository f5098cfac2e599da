// The r01 program's report commands, run as a real process on the test databases.
#include "tst_reportdata.h"

#include "reportdatacases.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

using namespace reportdatatest;

void TestReportData::commandLine_data()
{
    QTest::addColumn<data::Dialect>("dialect");
    QTest::addColumn<QStringList>("arguments"); // "{server}" stands for the engine's database
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("output");    // standard output lines after the header, or the one error line's start

    addEngineRows([](data::Dialect d, const QString &engine) {
        auto row = [&](const char *name) { return &QTest::newRow(qPrintable(engine + QLatin1Char('/') + QLatin1String(name))); };
        const QStringList common{QStringLiteral("--server"), QStringLiteral("{server}"), QStringLiteral("--user"), QStringLiteral("postgres")};
        *row("rows-tsv-blank-stays-blank-null-is-empty") << d << common + QStringList{QStringLiteral("rows"), QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"), QStringLiteral("13/07/2026")} << 0
            << QStringList{QStringLiteral("1 - Frigorífico Alfa\t1\t10 - Abate Bovinos\t13/07/2026 00:00\t1\t1\tC1\t13/07/2026 06:40\tJoão Pecuarista\tFazenda Boa Vista\tOurinhos-SP\t0\t1\t1\tME\t5001\t\tPOSTGRES\t1\tServiço de Inspeção Federal - SIF 100 - Ourinhos-SP\t1"),
                           QStringLiteral("1 - Frigorífico Alfa\t1\t10 - Abate Bovinos\t13/07/2026 00:00\t1\t \t \t\t \t \t \t1\t0\t1\tCH\t\t \tPOSTGRES\t2\tServiço de Inspeção Federal - SIF 100 - Ourinhos-SP\t99")};
        *row("rows-csv-quotes-texts-with-commas") << d << common + QStringList{QStringLiteral("rows"), QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"), QStringLiteral("14/07/2026"), QStringLiteral("--format"), QStringLiteral("csv")} << 0
            << QStringList{QStringLiteral("1 - Frigorífico Alfa,1,10 - Abate Bovinos,14/07/2026 00:00,1,1,\"C1, C2\",14/07/2026 07:15,João Pecuarista,Fazenda Boa Vista,Ourinhos-SP,6,2,8,ME,5001-5002,,POSTGRES,1,Serviço de Inspeção Federal - SIF 100 - Ourinhos-SP,1")};
        *row("legends-both-with-titles") << d << common + QStringList{QStringLiteral("legends"), QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"), QStringLiteral("15/07/2026")} << 0
            << QStringList{QStringLiteral("PRIORIDADE\tSIGLA\tDESCRICAO\tQTDE"), QStringLiteral("1\tME\tMercado Externo\t4"), QString(),
                           QStringLiteral("# Motivos de Desclassificação"), QStringLiteral("MOTIVO\tDESCRICAO\tQTDE"), QStringLiteral("2\tLesão\t4"), QStringLiteral("4\tDocumento\t4")};
        *row("malformed-date-is-a-usage-error") << d << common + QStringList{QStringLiteral("rows"), QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"), QStringLiteral("31/02/2026")} << 2
            << QStringList{QStringLiteral("r01: --date takes a date as DD/MM/YYYY")};
        *row("line-the-user-may-not-choose") << d << common + QStringList{QStringLiteral("rows"), QStringLiteral("--line"), QStringLiteral("13"), QStringLiteral("--date"), QStringLiteral("13/07/2026")} << 1
            << QStringList{QStringLiteral("r01: production line 13 is not one this user may choose")};
    });
    QTest::newRow("postgres-server-that-cannot-be-reached") << data::Dialect::Sqlite
        << QStringList{QStringLiteral("rows"), QStringLiteral("--server"), QStringLiteral("postgresql://nobody@127.0.0.1:1/none"), QStringLiteral("--line"), QStringLiteral("10"), QStringLiteral("--date"), QStringLiteral("13/07/2026")}
        << 1 << QStringList{QStringLiteral("r01: Cannot connect to the database:")};
}

void TestReportData::commandLine()
{
    QFETCH(data::Dialect, dialect);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, output);
    R01_REQUIRE_ENGINE(dialect);

    data::Connection &c = database(dialect);
    if (!m_cliDaysBuilt.contains(dialect)) {
        m_cliDaysBuilt << dialect;
        buildDay(dialect, QDate(2026, 7, 13), destinationWithoutPriority);
        buildDay(dialect, QDate(2026, 7, 14), perAnimalOrPenAllocation);
        buildDay(dialect, QDate(2026, 7, 15), disqualifiedGuideTwoReasons);
    }
    // The command is the first argument that is not an option or an option's value.
    QStringList args;
    QString command;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i).startsWith(QLatin1String("--"))) {
            args << arguments.at(i) << arguments.at(i + 1);
            ++i;
        } else {
            command = arguments.at(i);
        }
    }
    args.replaceInStrings(QStringLiteral("{server}"), c.param(QLatin1String(data::Connection::DatabaseParam)));
    args.prepend(command);

    QProcess r01;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("R01_ROLE_PASSWORD"), QStringLiteral("TESTE0ROLE0PASSWORD0123456789"));
    r01.setProcessEnvironment(environment);
    // ctest names the build folder; run by hand, the program sits one folder above the test.
    const QString buildDir = qEnvironmentVariable("R01_BUILD_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    r01.start(buildDir + QStringLiteral("/r01"), args);
    QVERIFY2(r01.waitForStarted(), qPrintable(QStringLiteral("cannot start %1/r01: %2").arg(buildDir, r01.errorString())));
    QVERIFY2(r01.waitForFinished(60000), "r01 did not finish");
    const QString out = QString::fromUtf8(r01.readAllStandardOutput());
    const QString err = QString::fromUtf8(r01.readAllStandardError());
    QCOMPARE(r01.exitCode(), exitCode);
    if (exitCode != 0) {
        QVERIFY2(out.isEmpty(), qPrintable(out));
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
        QVERIFY2(err.startsWith(output.first()), qPrintable(err));
        return;
    }
    QVERIFY2(err.isEmpty(), qPrintable(err));
    const QString separator = args.contains(QStringLiteral("csv")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines = out.split(separator);
    QCOMPARE(lines.takeLast(), QString()); // every line ends with its separator
    lines.removeFirst();                   // the header line, or the first legend's title
    QCOMPARE(lines, output);
}
