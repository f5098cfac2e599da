#pragma once

#include "reports/r01/monitoringreport.h"
#include "reports/r01/queryrowsource.h"
#include "reports/r01/r01data.h"

#include <QString>

#include <functional>
#include <memory>

namespace data {
class Connection;
}

namespace engine {
class ComposedReport;
class PageSource;
class PdfArchive;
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
    static constexpr const char *ScreenDevice = "Screen";
    static constexpr const char *PrinterDevice = "Printer";

    explicit R01Report(data::Connection &connection);
    ~R01Report();
    R01Report(const R01Report &) = delete;
    R01Report &operator=(const R01Report &) = delete;

    R01Data &data() { return m_data; }
    MonitoringReport &report() { return *m_report; }

    // Runs the database steps of a run with the chosen line, date and guide listing;
    // companyOfLine is the company of the selected line, whose parameter decides the
    // emission date. Database errors reach the caller.
    void prepare(const RunParameters &parameters, double companyOfLine);
    bool ImprimiDataEmissao() const { return m_imprimiDataEmissao; }
    const RunParameters &parameters() const { return m_parameters; }

    // "Screen" or "Printer": where the next run's pages go.
    void setDeviceType(const QString &device) { m_deviceType = device; }
    QString deviceType() const { return m_deviceType; }

    // The mark of the header image: 0 until the first generation, 1 afterwards.
    int logoTag() const { return m_logoTag; }

    // A new composition of the pages (start() for the screen, composeAll() for files).
    std::unique_ptr<engine::ComposedReport> createRun(QObject *parent = nullptr);

    // How writePdf() writes: plain PDF or archival PDF/A-1b, and whom it tells how far
    // it is (pages composed so far; pages written of all).
    struct PdfOutput
    {
        bool archival = false;
        std::function<void(int pages)> composed;
        std::function<void(int pages, int total)> written;
    };

    // Composes every page and writes them to a PDF file.
    void writePdf(const QString &filePath) { writePdf(filePath, PdfOutput()); }
    void writePdf(const QString &filePath, const PdfOutput &how);

    // The facts of the last prepared run that an archival PDF records: the company,
    // the production line, the slaughter day, how guides are listed, the number of
    // report rows and the moment the file is made.
    engine::PdfArchive archive(const QDateTime &generated);

    // The last prepared run as a workbook (its rows and both legends), and pages of it
    // as an archival PDF; written in full or not at all.
    void writeSpreadsheet(const QString &filePath);
    void writeArchivalPdf(const engine::PageSource &pages, const QString &filePath);

    static constexpr const char *Title = "R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral";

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
    QString m_deviceType = QLatin1String(ScreenDevice);
    int m_logoTag = 0;
};

} // namespace r01
