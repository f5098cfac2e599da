#pragma once

#include "engine/cuttext.h"
#include "outputs/pdfexport.h"
#include "reports/r01/monitoringdata.h"
#include "reports/r01/monitoringreport.h"
#include "reports/r01/r01data.h"
#include "reports/r01/r01run.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>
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
// command line share it. prepare() reads a run (R01Data::read), everything the run
// prints, before its pages are composed; the pages of the run are then made from it in
// the report's three steps, in the order in which the report prints what they decide:
//   - ppRelatorioBeforePrint: the company logo, loaded once per report object;
//   - ppHeaderBand1BeforePrint: the page footers show "Emissão:" and the run's date
//     and time exactly when the emission flag is set;
//   - ppSummaryBand1BeforePrint: both legends, and the reasons legend shown exactly
//     when it has rows.
// A run without rows prints one page with the top of the page header and a line that
// says there is no record for the line and day, and no summary, so the last step does
// not run for it. Composition reads only the run and the logo.
class R01Report
{
public:
    explicit R01Report(data::Connection &connection);
    ~R01Report();
    R01Report(const R01Report &) = delete;
    R01Report &operator=(const R01Report &) = delete;

    // The production lines the user may choose (R01Data::lines()).
    R01Data &data() { return m_data; }
    const MonitoringReport &report() const { return *m_report; }

    // Reads the run of the chosen line, date and guide listing; line is the chosen line
    // (its key is parameters.idLinhaProducao), whose company's parameter decides the
    // emission date. The run read is the report's run from then on; a run that fails
    // (database errors reach the caller) leaves the one before.
    const R01Run &prepare(const RunParameters &parameters, const ProductionLine &line);
    // The last run prepared; std::logic_error before the first.
    const R01Run &run() const;
    bool ImprimiDataEmissao() const { return run().ImprimiDataEmissao(); }
    const RunParameters &parameters() const { return run().parameters(); }

    // The mark of the header image: 0 until the first generation, 1 afterwards.
    int logoTag() const { return m_logoTag; }
    // The company logo the first run loaded; null before it or when there is none.
    QImage logo() const { return m_logo; }

    // What the pages of the run print: its tables (shared with the run, not copied),
    // the logo and what the run shows, after the three steps.
    MonitoringData pages();

    // A new composition of the run's pages (start() for the screen, composeAll() for
    // files and the printer).
    std::unique_ptr<engine::ComposedReport> createRun(QObject *parent = nullptr);

    // How writePdf() writes: plain PDF or archival PDF/A-1b, and whom it tells how far
    // it is (pages composed so far; pages written of all).
    struct PdfOutput
    {
        bool archival = false;
        outputs::PdfExport::Progress progress;
    };

    // Composes every page of the run and writes them to a PDF file; returns the texts
    // that do not print whole, for the caller to tell.
    std::vector<engine::CutText> writePdf(const QString &filePath) { return writePdf(filePath, PdfOutput()); }
    std::vector<engine::CutText> writePdf(const QString &filePath, const PdfOutput &how);

    // The facts of a run that an archival PDF records: the company, the production line,
    // the slaughter day, how guides are listed, the number of report rows and the moment
    // the file is made.
    static outputs::PdfArchive archive(const R01Run &run, const QDateTime &generated);

    // Pages of a run as an archival PDF with the run's facts; written in full or not at all.
    static void writeArchivalPdf(const R01Run &run, const engine::PageSource &pages, const QString &filePath);

    static constexpr const char *Title = "R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral";

private:
    // The one row of a day without rows: the header's company, line and day, the
    // footer's user, and the notice.
    engine::MemoryTable noRecordPage() const;
    void ppRelatorioBeforePrint(MonitoringData &pages);
    void ppHeaderBand1BeforePrint(MonitoringData &pages) const;
    void ppSummaryBand1BeforePrint(MonitoringData &pages) const;

    data::Connection &m_connection;
    R01Data m_data;
    std::unique_ptr<const MonitoringReport> const m_report;
    std::optional<R01Run> m_run;
    QImage m_logo; // ppImage1's picture, kept for the life of the report
    int m_logoTag = 0;
};

} // namespace r01
