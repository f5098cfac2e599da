#pragma once

#include "engine/cuttext.h"
#include "reports/r01/monitoringdata.h"
#include "reports/r01/monitoringreport.h"
#include "reports/r01/r01data.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace data {
class Connection;
}

namespace engine {
class ComposedReport;
class PageSource;
}

namespace outputs {
class PdfArchive;
}

namespace r01 {

// Report R01 with its data, ready to run without any widget: the dialog and the
// command line share it. A run reads everything from the database before its pages
// are composed. prepare() opens the report rows, stages the destinations and reads the
// emission flag; fetch() then takes the rows and runs the report's three steps, in
// the order in which the report prints what they decide:
//   - ppRelatorioBeforePrint: the company logo, loaded once per report object;
//   - ppHeaderBand1BeforePrint: the page footers show "Emissão:" and the run's date
//     and time exactly when the emission flag is set;
//   - ppSummaryBand1BeforePrint: both legends reopened, and the reasons legend shown
//     exactly when it has rows.
// A run without rows prints one page with the top of the page header and a line that
// says there is no record for the line and day, and no summary, so the last step does
// not run for it. Composition reads only what fetch() returned.
class R01Report
{
public:
    explicit R01Report(data::Connection &connection);
    ~R01Report();
    R01Report(const R01Report &) = delete;
    R01Report &operator=(const R01Report &) = delete;

    R01Data &data() { return m_data; }
    const MonitoringReport &report() const { return *m_report; }

    // Runs the database steps of a run with the chosen line, date and guide listing;
    // line is the chosen line (its key is parameters.idLinhaProducao), whose company's
    // parameter decides the emission date. Database errors reach the caller.
    void prepare(const RunParameters &parameters, const ProductionLine &line);
    bool ImprimiDataEmissao() const { return m_imprimiDataEmissao; }
    const RunParameters &parameters() const { return m_parameters; }

    // The mark of the header image: 0 until the first generation, 1 afterwards.
    int logoTag() const { return m_logoTag; }
    // The company logo the first run loaded; null before it or when there is none.
    QImage logo() const { return m_logo; }

    // The data of a run after prepare(): the report rows, then the three steps.
    // Database errors reach the caller.
    MonitoringData fetch();

    // A new composition of the pages over a fresh fetch() (start() for the screen,
    // composeAll() for files).
    std::unique_ptr<engine::ComposedReport> createRun(QObject *parent = nullptr);

    // How writePdf() writes: plain PDF or archival PDF/A-1b, and whom it tells how far
    // it is (pages composed so far; pages written of all).
    struct PdfOutput
    {
        bool archival = false;
        std::function<void(int pages)> composed;
        std::function<void(int pages, int total)> written;
    };

    // Composes every page and writes them to a PDF file; returns the texts that do not
    // print whole, for the caller to tell.
    std::vector<engine::CutText> writePdf(const QString &filePath) { return writePdf(filePath, PdfOutput()); }
    std::vector<engine::CutText> writePdf(const QString &filePath, const PdfOutput &how);

    // The facts of the last prepared run that an archival PDF records: the company,
    // the production line, the slaughter day, how guides are listed, the number of
    // report rows and the moment the file is made.
    outputs::PdfArchive archive(const QDateTime &generated);

    // The last prepared run as a workbook (its rows and both legends), and pages of it
    // as an archival PDF; written in full or not at all.
    void writeSpreadsheet(const QString &filePath);
    void writeArchivalPdf(const engine::PageSource &pages, const QString &filePath);

    static constexpr const char *Title = "R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral";

private:
    // The one row of a day without rows: the header's company, line and day, the
    // footer's user, and the notice.
    engine::MemoryTable noRecordPage();
    void ppRelatorioBeforePrint(MonitoringData &run);
    void ppHeaderBand1BeforePrint(MonitoringData &run) const;
    void ppSummaryBand1BeforePrint(MonitoringData &run);

    data::Connection &m_connection;
    R01Data m_data;
    std::unique_ptr<const MonitoringReport> const m_report;
    QImage m_logo; // ppImage1's picture, kept for the life of the report
    RunParameters m_parameters;
    ProductionLine m_line;
    bool m_imprimiDataEmissao = false;
    int m_logoTag = 0;
};

} // namespace r01
