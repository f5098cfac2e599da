/*
 * Tests three parts of the data layer with Qt Test: turning a QDateTime into a day-count value and
 * back, reading the connection's "DEFAULT COMPANY" parameter under the default locale, and
 * DailyLog's dated lines in per-day files under a LogPDV folder. Each data-driven slot pairs a
 * _data table with a body that fetches one row at a time. DailyLog is given a clock lambda, so
 * file names and timestamps are fixed, and each test writes into its own temporary folder. The
 * last test checks that the session module cannot be built when no start-up initializer exists for
 * the SQLite dialect.
 */
#include "data/connection.h"
#include "data/dailylog.h"
#include "data/datetimevalue.h"
#include "data/tglobal_library.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using data::DailyLog;

class TestSession : public QObject
{
    Q_OBJECT

private:
    // Returns an empty array when the file cannot be opened, so a missing log file simply compares
    // unequal to the expected lines instead of stopping the test.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

private Q_SLOTS:
    void dateTimeValue_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<double>("value");
        // The value counts days from 1899-12-30 00:00, which is 0; noon on the next day is one day
        // plus half a day, 1.5.
        QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        QTest::newRow("noon-next-day") << QDateTime(QDate(1899, 12, 31), QTime(12, 0)) << 1.5;
        // Six in the morning is a quarter day, so this date gives the whole day count 46371 plus
        // 0.25.
        QTest::newRow("demo-day-six-am") << QDateTime(QDate(2026, 12, 15), QTime(6, 0)) << 46371.25;
        // At 06:00 on the day before the epoch the value is -1.25, not -0.75: the day count
        // carries the sign and the quarter-day fraction is added to its size.
        QTest::newRow("before-epoch-fraction-counts-forward") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
    }

    void dateTimeValue()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(double, value);
        QCOMPARE(data::toDateTimeValue(dateTime), value);
        QCOMPARE(data::fromDateTimeValue(value), data::wallClock(dateTime)); // the same date and clock time
    }

    void threeHoursIsOneEighthOfADay()
    {
        const QDateTime a(QDate(2026, 12, 15), QTime(6, 0, 0));
        // 06:00 is 46371.25 and 09:00 is 46371.375; both are exact binary fractions, so the
        // difference compares exactly equal to 3/24 = 0.125.
        QCOMPARE(data::toDateTimeValue(a.addSecs(3 * 3600)) - data::toDateTimeValue(a), 0.125);
    }

    void defaultCompany_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("value"); // a null text means: no such parameter
        QTest::addColumn<qint64>("expected");
        QTest::newRow("twelve") << "C" << "12" << qint64(12);
        QTest::newRow("missing-gives-zero") << "C" << QString() << qint64(0);
        QTest::newRow("empty-gives-zero") << "C" << "" << qint64(0);
        QTest::newRow("letters-give-zero") << "C" << "12a" << qint64(0);
        // Under pt_BR the comma is the decimal separator, so "12,0" is the number 12.
        QTest::newRow("regional-decimal-comma") << "pt_BR" << "12,0" << qint64(12);
        // In pt_BR a point is not a decimal separator, and this text is not read as 1.5.
        QTest::newRow("point-in-pt_BR-is-no-number") << "pt_BR" << "1.5" << qint64(0);
        QTest::newRow("group-separator-is-no-number") << "pt_BR" << "1.500" << qint64(0);
        // A number that is no company code counts as no number.
        QTest::newRow("fraction-is-no-code") << "pt_BR" << "1,5" << qint64(0);
        // Six digits is the limit: -999999 is kept, and one more digit (next row) gives 0.
        QTest::newRow("six-digit-negative-code") << "C" << "-999999" << qint64(-999999);
        QTest::newRow("seven-digits-are-no-code") << "C" << "1000000" << qint64(0);
        // "inf" is not turned into a huge code; it counts as no number.
        QTest::newRow("infinity-is-no-code") << "C" << "inf" << qint64(0);
    }

    void defaultCompany()
    {
        QFETCH(QString, locale);
        QFETCH(QString, value);
        QFETCH(qint64, expected);
        // Saves the default locale so it can be put back at 83. That happens before QCOMPARE,
        // because a failing QCOMPARE returns from the slot and would otherwise leave pt_BR in
        // place for the following rows.
        const QLocale previous;
        QLocale::setDefault(QLocale(locale));
        data::Connection connection(QStringLiteral("OracleConnection"));
        // A null text means the parameter is never set, which is different from the row that sets
        // it to an empty text.
        if (!value.isNull())
            connection.setParam(QStringLiteral("DEFAULT COMPANY"), value);
        const qint64 company = data::TGlobal_Library::defaultCompany(connection);
        QLocale::setDefault(previous);
        QCOMPARE(company, expected);
    }

    void saveLogLines_data()
    {
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QByteArray>("expected");
        // A plain message gets the clock as dd/MM/yyyy HH:mm:ss, then " - ", and ends in CRLF.
        QTest::newRow("plain-message-gets-date") << "Carga iniciada" << QByteArray("05/03/2024 07:08:09 - Carga iniciada\r\n");
        QTest::newRow("inicio-alone") << "=== INICIO ===" << QByteArray("=== INICIO ===\r\n");
        // A message with "FIM" is written without a date and followed by an empty CRLF line.
        QTest::newRow("fim-then-empty-line") << "=== FIM ===" << QByteArray("=== FIM ===\r\n\r\n");
        // When "INICIO" and "FIM" are both present, the INICIO form wins: no date and no extra
        // empty line.
        QTest::newRow("both-is-inicio") << "INICIO e FIM" << QByteArray("INICIO e FIM\r\n");
        // The markers are matched with case, so lower-case "inicio fim" is an ordinary message.
        QTest::newRow("other-letter-case-gets-date") << "inicio fim" << QByteArray("05/03/2024 07:08:09 - inicio fim\r\n");
    }

    void saveLogLines()
    {
        QFETCH(QString, msg);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QDateTime now(QDate(2024, 3, 5), QTime(7, 8, 9));
        DailyLog log(dir.path(), [&] { return now; });
        log.save(msg, QString());
        // An empty name gives the file prefix Notificacoes_, followed by the clock's date as
        // yyMMdd: 2024-03-05 becomes 240305.
        QCOMPARE(readAll(dir.filePath(QStringLiteral("LogPDV/Notificacoes_240305.txt"))), expected);
    }

    void saveLogFilePerDayAndName()
    {
        QTemporaryDir dir;
        QDateTime now(QDate(2024, 3, 5), QTime(23, 59, 59));
        // The lambda captures now by reference, so moving now at 118 moves the log's clock with
        // it.
        DailyLog log(dir.path(), [&] { return now; });
        log.save(QStringLiteral("um"), QStringLiteral("Abate_"));
        log.save(QStringLiteral("dois"), QStringLiteral("Abate_"));
        // Two saves on the same day append to the same file, in call order.
        QCOMPARE(readAll(dir.filePath(QStringLiteral("LogPDV/Abate_240305.txt"))),
                 QByteArray("05/03/2024 23:59:59 - um\r\n05/03/2024 23:59:59 - dois\r\n"));
        // One second after 23:59:59 on 5 March is 00:00:00 on 6 March, so the next line starts a
        // new file, Abate_240306.txt.
        now = now.addSecs(1);
        log.save(QStringLiteral("tres"), QStringLiteral("Abate_"));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("LogPDV/Abate_240306.txt"))), QByteArray("06/03/2024 00:00:00 - tres\r\n"));
    }

    void saveLogFolderThatCannotBeMadeIsIgnored()
    {
        QTemporaryDir dir;
        // A regular file named "blocked" takes the place of the log root, so LogPDV cannot be
        // created inside it.
        QFile blocker(dir.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should go
        blocker.close();
        DailyLog log(dir.filePath(QStringLiteral("blocked")));
        log.save(QStringLiteral("nada"), QString()); // no exception, nothing written
        QVERIFY(!QDir(dir.filePath(QStringLiteral("blocked/LogPDV"))).exists());
    }

    void saveLogOtherFailureIsRaised()
    {
        QTemporaryDir dir;
        const QDateTime now(QDate(2024, 3, 5), QTime(7, 8, 9));
        DailyLog log(dir.path(), [&] { return now; });
        // Here LogPDV exists and only the day's file path is a folder. The failure happens when
        // writing, not when making the folder, and save raises it as std::runtime_error.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("LogPDV/Notificacoes_240305.txt")))); // a folder in the file's place
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, log.save(QStringLiteral("x"), QString()));
    }

    // This program never makes the programs' start-up: the session module refuses to be
    // made, saying why, before any statement could fail for a missing routine.
    void sessionModuleNeedsTheStartUp()
    {
        // Precondition: no session initializer is registered for SQLite in this test program.
        QVERIFY(!data::Connection::hasSessionInitializer(data::Dialect::Sqlite));
        QString error;
        try {
            // If construction does not throw, error stays empty and QVERIFY2 fails, showing that
            // empty text.
            data::TGlobal_Library module;
        } catch (const std::logic_error &e) {
            error = QString::fromUtf8(e.what());
        }
        QVERIFY2(error.contains(QLatin1String("start-up")), qPrintable(error));
    }
};

// Runs on a QCoreApplication; none of these tests needs a GUI.
QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
