// The progress a long r01 pdf shows: on a terminal (a pseudo-terminal here) the pages
// composed, then the pages written; on a file or a pipe nothing. The day is large
// (20,000 head, some fifty pages), so that there is progress to show.
#include "data/connection.h"
#include "hostdbsetup/demogenerator.h"
#include "support/hostdbfixture.h"
#include "support/patience.h"
#include "support/programrun.h"
#include "support/testdatabases.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString DemoUser = QStringLiteral("r01_demo");

using Run = testsupport::ProgramRun;

// Whether a run on a terminal must show its progress.
enum class Shown { Always, Maybe, Never };

} // namespace

Q_DECLARE_METATYPE(Shown)

class TestR01Progress : public QObject
{
    Q_OBJECT

private:
    // Progress from the start: what a file or a pipe must not get is there to get.
    const testsupport::ProgramRunner m_programs{{{QStringLiteral("R01_PROGRESS_AFTER_MS"), QStringLiteral("0")}}};
    QTemporaryDir m_dir;
    QString m_largeDay; // a SQLite file with a day of 20,000 head

    QStringList largeDay()
    {
        if (m_largeDay.isEmpty()) {
            QString database;
            auto owner = hostdbtest::installedDatabase(data::Dialect::Sqlite, QStringLiteral("r01_progress"), m_dir, &database);
            hostdb::DemoOptions options;
            options.headPerDay = 20000;
            hostdb::DemoGenerator(options).write(*owner);
            owner->close();
            m_largeDay = database;
        }
        return {QStringLiteral("--server"), m_largeDay, QStringLiteral("--user"), DemoUser, QStringLiteral("--company"),
                QStringLiteral("1"), QStringLiteral("--line"), QStringLiteral("101"), QStringLiteral("--date"), QStringLiteral("15/12/2026")};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // On a terminal, progress is one line of standard error rewritten in place: the pages
    // composed, then the pages written, ending on all of them and a line end. With the
    // quiet time set to nothing it always shows; with the usual second a run may end
    // before any of it shows (a fast machine), and when it shows it is the same line; a
    // run that ends within its quiet time shows nothing at all (the quiet time here is
    // longer than a test lets any run last, so the run's end comes first on any machine).
    // Whether the composing phase is seen depends on how fast it ends, so only the order
    // of the two phases is asked of it.
    void progressOnATerminal_data()
    {
        QTest::addColumn<QString>("quietMs"); // R01_PROGRESS_AFTER_MS; empty: unset
        QTest::addColumn<Shown>("shown");
        QTest::newRow("shown-from-the-start") << QStringLiteral("0") << Shown::Always;
        QTest::newRow("after-the-usual-quiet-second") << QString() << Shown::Maybe;
        QTest::newRow("run-shorter-than-its-quiet-time-shows-nothing") << QString::number(qint64(testsupport::ProcessWaitMs) * 2) << Shown::Never;
    }

    void progressOnATerminal()
    {
        QFETCH(QString, quietMs);
        QFETCH(Shown, shown);
        const QStringList day = largeDay();
        const QString pdf = m_dir.filePath(QStringLiteral("large.pdf"));
        // Standard error on a pseudo-terminal; what the terminal received is printed back.
        const QString script = QStringLiteral(
            "import os, pty, subprocess, sys\n"
            "master, slave = pty.openpty()\n"
            "p = subprocess.Popen(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=slave)\n"
            "os.close(slave)\n"
            "seen = b''\n"
            "while True:\n"
            "    try:\n"
            "        chunk = os.read(master, 4096)\n"
            "    except OSError:\n"
            "        break\n"
            "    if not chunk:\n"
            "        break\n"
            "    seen += chunk\n"
            "out = p.stdout.read()\n"
            "status = p.wait()\n"
            "sys.stdout.buffer.write(b'%d\\n' % status + out + b'--\\n' + seen)\n");
        QProcessEnvironment withQuiet = m_programs.environment();
        if (quietMs.isEmpty())
            withQuiet.remove(QStringLiteral("R01_PROGRESS_AFTER_MS"));
        else
            withQuiet.insert(QStringLiteral("R01_PROGRESS_AFTER_MS"), quietMs);
        const QString seen = testsupport::programOutput(
            QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script, testsupport::r01Program(), QStringLiteral("pdf")} + day + QStringList{QStringLiteral("--output"), pdf},
            withQuiet);
        const QString status = seen.section(QLatin1Char('\n'), 0, 0);
        const QString out = seen.section(QLatin1String("--\n"), 0, 0).section(QLatin1Char('\n'), 1);
        const QString terminal = seen.section(QLatin1String("--\n"), 1);
        QCOMPARE(status, QStringLiteral("0"));
        QCOMPARE(out, pdf + QLatin1Char('\n'));
        if (shown == Shown::Never)
            QCOMPARE(terminal, QString());
        if (terminal.isEmpty() && shown != Shown::Always)
            return; // the run ended within its quiet time
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(m_programs.output(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
        QVERIFY(pages > 20);
        QVERIFY2(terminal.endsWith(QStringLiteral("\rr01: páginas gravadas: %1 de %1\x1b[K\r\n").arg(pages)), qPrintable(terminal));
        QCOMPARE(terminal.count(QLatin1Char('\n')), 1); // one line, rewritten in place
        // Every rewrite is one whole state, and no composed state follows a written one.
        const QStringList states = terminal.chopped(2).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        const QRegularExpression composedState(QStringLiteral("^r01: páginas compostas: \\d+\x1b\\[K$"));
        const QRegularExpression writtenState(QStringLiteral("^r01: páginas gravadas: \\d+ de %1\x1b\\[K$").arg(pages));
        bool writing = false;
        for (const QString &state : states) {
            const bool written = writtenState.match(state).hasMatch();
            QVERIFY2(written || (!writing && composedState.match(state).hasMatch()), qPrintable(terminal));
            writing = writing || written;
        }
    }

    // Standard error that is a file or a pipe gets nothing, even with progress due from
    // the start.
    void noProgressWithoutATerminal_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::newRow("standard-error-a-file") << true;
        QTest::newRow("standard-error-a-pipe") << false;
    }

    void noProgressWithoutATerminal()
    {
        QFETCH(bool, toFile);
        const QStringList day = largeDay();
        const QString pdf = m_dir.filePath(QStringLiteral("large-quiet.pdf"));
        const QString errors = m_dir.filePath(QStringLiteral("errors.txt"));
        QFile::remove(errors);
        const Run run = m_programs.run(testsupport::r01Program(), QStringList{QStringLiteral("pdf")} + day + QStringList{QStringLiteral("--output"), pdf}, toFile ? errors : QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, pdf + QLatin1Char('\n'));
        QCOMPARE(toFile ? QString::fromUtf8(testsupport::fileBytes(errors)) : run.err, QString());
    }
};

QTEST_GUILESS_MAIN(TestR01Progress)
#include "tst_r01progress.moc"
