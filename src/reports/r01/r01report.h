#pragma once

#include "engine/cuttext.h"
#include "reports/r01/monitoringreport.h"
#include "reports/r01/queryrowsource.h"
#include "reports/r01/r01data.h"

#include <QString>

#include <memory>
#include <vector>

namespace data {
class Connection;
}

namespace engine {
class ComposedReport;
}

namespace r01 {

// Report R01 with its data, ready to run without any widget: the dialog and the
// command line share it. prepare() is the part of a run that reads the database
// before the pages are made (report rows, destinations staging, emission flag);
// createRun() then composes the pages, during which the report's handlers load the
// logo once per report object, apply the emission flag to every page footer and
// reopen the legends for the summary band.
class R01Report
{
public:
    explicit R01Report(data::Connection &connection);
    ~R01Report();
    R01Report(const R01Report &) = delete;
    R01Report &operator=(const R01Report &) = delete;

    R01Data &data() { return m_data; }
    MonitoringReport &report() { return *m_report; }

    // Runs the database steps of a run with the chosen line, date and guide listing;
    // companyOfLine is the company of the selected line, whose parameter decides the
    // emission date. Database errors reach the caller.
    void prepare(const RunParameters &parameters, qint64 companyOfLine);
    bool ImprimiDataEmissao() const { return m_imprimiDataEmissao; }
    const RunParameters &parameters() const { return m_parameters; }

    // The mark of the header image: 0 until the first generation, 1 afterwards.
    int logoTag() const { return m_logoTag; }

    // A new composition of the pages (start() for the screen, composeAll() for files).
    std::unique_ptr<engine::ComposedReport> createRun(QObject *parent = nullptr);

    // Composes every page and writes them to a PDF file; returns the texts that do not
    // print whole, for the caller to tell.
    std::vector<engine::CutText> writePdf(const QString &filePath);

private:
    void ppRelatorioBeforePrint();
    void ppSummaryBand1BeforePrint();

    data::Connection &m_connection;
    R01Data m_data;
    QueryRowSource m_rows;
    QueryRowSource m_destinationsLegend;
    QueryRowSource m_reasonsLegend;
    std::unique_ptr<MonitoringReport> m_report;
    RunParameters m_parameters;
    bool m_imprimiDataEmissao = false;
    int m_logoTag = 0;
};

} // namespace r01
