/*
 * Builds report R01's pages and PDF files from one prepared run, which R01Report keeps. prepare()
 * reads a run through R01Data and stores it. Every later call (pages(), createRun(), writePdf(),
 * noRecordPage()) reads that stored run through run(), which throws before the first prepare().
 * pages() fills a MonitoringData in the report's print order: the logo, then the emission flag,
 * then the legends; a run without rows gets a one-row notice table in place of the legends.
 * writePdf() composes those pages in the background and passes them to PdfExport, adding archive()
 * facts for archival output.
 */
#include "reports/r01/r01report.h"

#include "data/sharedroutines.h"
#include "engine/backgroundcomposition.h"
#include "engine/composedreport.h"
#include "engine/engineerror.h"
#include "outputs/pdfarchive.h"
#include "outputs/pdfexport.h"
#include "reports/r01/layout.h"


#include <stdexcept>
#include <utility>

namespace r01 {

// The data reader uses the same connection that the logo load later uses. The one MonitoringReport
// composes every run of this object.
R01Report::R01Report(data::Connection &connection)
    : m_connection(connection)
    , m_data(connection)
    , m_report(std::make_unique<MonitoringReport>())
{
}

R01Report::~R01Report() = default;

const R01Run &R01Report::prepare(const RunParameters &parameters, const ProductionLine &line)
{
    // The call to m_data.read is evaluated before emplace destroys the old value. A read that
    // throws therefore leaves the previous run in place.
    m_run.emplace(m_data.read(parameters, line));
    return *m_run;
}

const R01Run &R01Report::run() const
{
    // Every accessor of the run goes through this check, so pages(), createRun() and writePdf()
    // throw before prepare() instead of reading an empty optional.
    if (!m_run)
        throw std::logic_error("The R01 report has no run before prepare()");
    return *m_run;
}

MonitoringData R01Report::pages()
{
    MonitoringData pages;
    pages.rows = run().rows();
    // The logo step and the emission step apply to every run, including one without rows.
    ppRelatorioBeforePrint(pages);
    ppHeaderBand1BeforePrint(pages);
    // A run without rows gets only the notice table. The summary step is skipped, so the legends
    // and showReasonsLegend keep MonitoringData's defaults.
    if (!run().hasRows()) {
        pages.noRecord = noRecordPage();
        return pages;
    }
    ppSummaryBand1BeforePrint(pages);
    return pages;
}

engine::MemoryTable R01Report::noRecordPage() const
{
    const R01Run &current = run();
    const ProductionLine &line = current.line();
    // A line whose id is 0 prints an empty line name. Otherwise id 3 with description "Abate"
    // gives "3 - Abate".
    const QString lineName = line.id != 0 ? QStringLiteral("%1 - %2").arg(line.id).arg(line.description) : QString();
    // The columns and the row's values pair up by position: company, line, day, user and the
    // layout's notice field.
    engine::MemoryTable page({QStringLiteral("EMPRESA"), QStringLiteral("LINHA_PRODUCAO"), QStringLiteral("P_DATA_ABATE"), QStringLiteral("USUARIO"),
                              Layout::NoRecordField});
    // The slaughter date becomes a date-time at midnight, the same form in which the report rows
    // carry P_DATA_ABATE.
    page.appendRow({current.noRecordHeader().company, lineName, QDateTime(current.parameters().dataAbate, QTime(0, 0)), current.noRecordHeader().user,
                    noRowsMessage(current.parameters())});
    return page;
}

void R01Report::ppRelatorioBeforePrint(MonitoringData &pages)
{
    if (m_logoTag == 0) {
        m_logoTag = 1; // marked before the load, so a logo that fails is not tried again
        // When no logo comes back, m_logo stays null for the life of this object, because the tag
        // is already 1.
        if (const std::unique_ptr<QImage> logo = data::GetLogotipoEmpresa(m_connection))
            m_logo = *logo;
    }
    pages.logo = m_logo; // later runs keep the picture the first one loaded
}

void R01Report::ppHeaderBand1BeforePrint(MonitoringData &pages) const
{
    pages.showEmissionDate = run().ImprimiDataEmissao();
}

void R01Report::ppSummaryBand1BeforePrint(MonitoringData &pages) const
{
    pages.destinationLegend = run().destinationLegend();
    pages.reasonsLegend = run().reasonsLegend();
    // The reasons legend is flagged for display only when it has at least one row; the
    // destinations legend gets no such flag here.
    pages.showReasonsLegend = pages.reasonsLegend.rowCount() > 0;
}

std::unique_ptr<engine::ComposedReport> R01Report::createRun(QObject *parent)
{
    // Each call rebuilds the pages, so the composition always reflects the last run prepared.
    return m_report->createRun(pages(), parent);
}

std::vector<engine::CutText> R01Report::writePdf(const QString &filePath, const PdfOutput &how)
{
    // Each page is painted and compressed while the next ones are composed.
    const std::unique_ptr<engine::BackgroundComposition> composing = m_report->composeInBackground(pages());
    const QString title = QString::fromUtf8(Title);
    const QString creator = QStringLiteral("R01");
    // Archival output passes facts built from the run and the current time; the plain path passes
    // nullptr.
    if (how.archival) {
        const outputs::PdfArchive facts = archive(run(), QDateTime::currentDateTime());
        outputs::PdfExport::write(*composing, filePath, title, creator, &facts, how.progress);
    } else {
        outputs::PdfExport::write(*composing, filePath, title, creator, nullptr, how.progress);
    }
    // The cut texts are read only after write() has finished with the composition.
    return composing->cutTexts();
}

// This static function works from any run and page source and ignores this object's stored run and
// logo. It always writes an archival file and reports no progress.
void R01Report::writeArchivalPdf(const R01Run &run, const engine::PageSource &pages, const QString &filePath)
{
    const outputs::PdfArchive facts = archive(run, QDateTime::currentDateTime());
    outputs::PdfExport::write(pages, filePath, QString::fromUtf8(Title), QStringLiteral("R01"), &facts);
}

outputs::PdfArchive R01Report::archive(const R01Run &run, const QDateTime &generated)
{
    using Type = outputs::PdfArchive::ValueType;
    const engine::MemoryTable &rows = run.rows();
    // Company and line come from the first report row when the run has one, and are empty
    // otherwise.
    const auto firstRow = [&](const QString &name) { return run.hasRows() ? rows.value(0, name).toString() : QString(); };
    QString company = firstRow(QStringLiteral("EMPRESA"));
    QString line = firstRow(QStringLiteral("LINHA_PRODUCAO"));
    // Example: with no rows and line id 7 of company 2, the company becomes "2" (only the number,
    // not the "1 - RAZÃO SOCIAL" form of the rows) and the line becomes its description. With id
    // 0, both stay empty.
    if (!run.hasRows() && run.line().id != 0) { // a day without rows still names its line
        company = QString::number(run.line().company);
        line = run.line().description;
    }
    const RunParameters &parameters = run.parameters();
    outputs::PdfArchive facts;
    // Each entry holds a key, value, type and label. When listarGtaSerie is true the listing entry
    // reads "Toda Numeração", otherwise "Por Faixa". The linhas entry is the row count, which is 0
    // on a day without rows.
    facts.properties = {
        {QStringLiteral("empresa"), company, Type::Text, QStringLiteral("Empresa")},
        {QStringLiteral("linhaProducao"), line, Type::Text, QStringLiteral("Linha Produção")},
        {QStringLiteral("dataAbate"), parameters.dataAbate.toString(QStringLiteral("dd/MM/yyyy")), Type::Text, QStringLiteral("Data do Abate")},
        {QStringLiteral("listagemGTA"), parameters.listarGtaSerie ? QStringLiteral("Toda Numeração") : QStringLiteral("Por Faixa"), Type::Text,
         QStringLiteral("Listagem de GTA")},
        {QStringLiteral("linhas"), QString::number(rows.rowCount()), Type::Integer, QStringLiteral("Linhas do relatório")},
        {QStringLiteral("geradoEm"), outputs::PdfArchive::xmpDate(generated), Type::Date, QStringLiteral("Gerado em")},
    };
    return facts;
}

} // namespace r01
