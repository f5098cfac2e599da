/*
 * Declares TestReportData, whose slots are defined across tst_reportdata.cpp and
 * tst_reportdata_cli.cpp, along with the helpers they share. Each engine's reference database is
 * made on the first database call and kept for the whole run, so rows of every test build their
 * days into the same database. buildDay gives each new day the next id range. m_cliDaysBuilt
 * records the engines that already hold the days the command-line tests read.
 */
#pragma once

#include "reportdatafixture.h"
#include "support/testdatabases.h"

#include <QObject>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>

using Build = void (*)(reportdatatest::Day &);
Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(data::Dialect)

class TestReportData : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::map<data::Dialect, std::unique_ptr<data::Connection>> m_databases;
    int m_nextBase = 0;
    // Engines that already hold the command-line days. commandLine and buildPdfDays both check
    // this list and add to it, so those days are built once per engine.
    QList<data::Dialect> m_cliDaysBuilt;

    // The shared reference database of an engine, made on first use.
    data::Connection &database(data::Dialect dialect)
    {
        // operator[] inserts a null slot the first time an engine is asked for, and the check
        // below fills it.
        auto &slot = m_databases[dialect];
        if (!slot)
            slot = reportdatatest::referenceDatabase(dialect, QStringLiteral("tst_reportdata_%1").arg(testsupport::engineName(dialect)), m_dir);
        return *slot;
    }

    // Builds the day on a fresh id range of the engine's database.
    reportdatatest::Day buildDay(data::Dialect dialect, const QDate &date, Build build)
    {
        // The n-th day built gets base 1000000 + n × 10000, so the first day gets 1010000 and the
        // second 1020000, and no two days share a base.
        reportdatatest::Day day(database(dialect), date, 1000000 + qint64(++m_nextBase) * 10000);
        build(day);
        return day;
    }

    // The days the r01 pdf tests print, built once on the SQLite database.
    void buildPdfDays();

    static void addEngineRows(const std::function<void(data::Dialect, const QString &)> &rowsOf)
    {
        for (data::Dialect dialect : testsupport::engines())
            rowsOf(dialect, testsupport::engineName(dialect));
    }

private Q_SLOTS:
    void reportRows_data();
    void reportRows();
    void constantColumns_data();
    void constantColumns();
    void productionLines_data();
    void productionLines();
    void legends_data();
    void legends();
    void stagingKeepsOnlyTheLastRun_data();
    void stagingKeepsOnlyTheLastRun();
    void emissionFlag_data();
    void emissionFlag();
    void perLotFunctionsRunOncePerGroup_data();
    void perLotFunctionsRunOncePerGroup();
    void enginesAgreeOnGeneratedDays();
    void sqlitePlansNeedNoStatistics_data();
    void sqlitePlansNeedNoStatistics();
    void commandLine_data();
    void commandLine();
    void namedDaysAreTheCalendarsDays_data();
    void namedDaysAreTheCalendarsDays();
    void pdfOutputPaths_data();
    void pdfOutputPaths();
    void pdfWarnsOfEachCutText();
    void controlCharactersAreEscaped_data();
    void controlCharactersAreEscaped();
    void noRowsWarnsOnce_data();
    void noRowsWarnsOnce();
    void wallClockInEveryTimeZone_data();
    void wallClockInEveryTimeZone();
};
