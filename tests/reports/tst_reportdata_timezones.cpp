// Dates and times are the plant's wall clock from the database to the page: the r01
// program, run under several workstation (TZ) and server-session (PGTZ) zones, prints
// the same rows and the same PDF text as under UTC.
#include "tst_reportdata.h"

#include "reportdatacases.h"
#include "support/patience.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

using namespace reportdatatest;

namespace {

// One lot of company 2 (which prints no emission date, so the page holds no clock
// reading of the run) on line 14, slaughtered on 06/09/2026, a day whose midnight does
// not exist in America/Santiago; its cattle arrived on 08/03/2026 at 02:30, inside the
// hour that America/New_York skips.
void arrivalInsideAGap(Day &day)
{
    const qint64 o = day.order({}, {}, 14, 2);
    const qint64 l = day.lot(o, 1, ME);
    const qint64 r = day.receiving(o, BoaVista, QStringLiteral("2026-03-08 02:30:00"));
    day.allocation(l, r, Boi, 2);
    day.guide(r, l, 5001);
}

QString runProgram(const QString &program, const QStringList &args, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForStarted() || !process.waitForFinished(testsupport::ProcessWaitMs))
        return QStringLiteral("<%1 did not run: %2>").arg(program, process.errorString());
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return out;
}

} // namespace

void TestReportData::wallClockInEveryTimeZone_data()
{
    QTest::addColumn<data::Dialect>("dialect");
    addEngineRows([](data::Dialect d, const QString &engine) { QTest::newRow(qPrintable(engine)) << d; });
}

void TestReportData::wallClockInEveryTimeZone()
{
    QFETCH(data::Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    const QDate day(2026, 9, 6);
    buildDay(dialect, day, arrivalInsideAGap);
    const QString server = database(dialect).param(QLatin1String(data::Connection::DatabaseParam));
    const QString buildDir = qEnvironmentVariable("R01_BUILD_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    const QStringList common{QStringLiteral("--server"), server, QStringLiteral("--user"), QStringLiteral("postgres"),
                             QStringLiteral("--line"), QStringLiteral("14"), QStringLiteral("--date"), QStringLiteral("06/09/2026")};

    struct Output
    {
        QString rows;
        QString pdfText;
    };
    auto runIn = [&](const QString &zone) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("R01_ROLE_PASSWORD"), QStringLiteral("TESTE0ROLE0PASSWORD0123456789"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TZ"), zone);
        environment.insert(QStringLiteral("PGTZ"), zone);
        const QString pdf = m_dir.filePath(QStringLiteral("zones-%1-%2.pdf").arg(testsupport::engineName(dialect), QString(zone).replace(QLatin1Char('/'), QLatin1Char('-'))));
        Output output;
        output.rows = runProgram(buildDir + QStringLiteral("/r01"), QStringList{QStringLiteral("rows")} + common, environment);
        runProgram(buildDir + QStringLiteral("/r01"), QStringList{QStringLiteral("pdf")} + common + QStringList{QStringLiteral("--output"), pdf}, environment);
        output.pdfText = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, environment);
        return output;
    };

    const Output utc = runIn(QStringLiteral("UTC"));
    const QStringList lines = utc.rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QStringList values = lines.at(1).split(QLatin1Char('\t'));
    QCOMPARE(values.value(3), QStringLiteral("06/09/2026 00:00")); // P_DATA_ABATE
    QCOMPARE(values.value(7), QStringLiteral("08/03/2026 02:30")); // DATA_CHEGADA
    QVERIFY2(utc.pdfText.contains(QLatin1String("06/09/2026")), qPrintable(utc.pdfText));
    // The arrival's memo breaks after the date: "08/03/2026" over "02:30:00".
    QVERIFY2(utc.pdfText.contains(QLatin1String("08/03/2026")), qPrintable(utc.pdfText));
    QVERIFY2(utc.pdfText.contains(QLatin1String("02:30")), qPrintable(utc.pdfText));

    for (const char *zone : {"America/New_York", "America/Santiago", "America/Sao_Paulo"}) {
        const Output other = runIn(QString::fromLatin1(zone));
        QVERIFY2(other.rows == utc.rows, qPrintable(QStringLiteral("%1 rows:\n%2").arg(QLatin1String(zone), other.rows)));
        QVERIFY2(other.pdfText == utc.pdfText, qPrintable(QStringLiteral("%1 PDF text:\n%2").arg(QLatin1String(zone), other.pdfText)));
    }
}
