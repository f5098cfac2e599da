#include "reports/r01/r01report.h"

#include "data/resulttable.h"
#include "data/sharedroutines.h"
#include "engine/composedreport.h"
#include "engine/engineerror.h"
#include "outputs/pdfarchive.h"
#include "outputs/pdfexport.h"
#include "reports/r01/layout.h"
#include "reports/r01/r01workbook.h"

#include <QEventLoop>

#include <utility>

namespace r01 {

namespace {

engine::MemoryTable tableOf(const data::Query &query, const QSet<QString> &dateTimeFields = {})
{
    data::ResultTable result = data::ResultTable::of(query, dateTimeFields);
    return engine::MemoryTable(result.fields, std::move(result.rows));
}

} // namespace

R01Report::R01Report(data::Connection &connection)
    : m_connection(connection)
    , m_data(connection)
    , m_report(std::make_unique<MonitoringReport>())
{
}

R01Report::~R01Report() = default;

void R01Report::prepare(const RunParameters &parameters, const ProductionLine &line)
{
    m_parameters = parameters;
    m_line = line;
    m_imprimiDataEmissao = m_data.run(parameters, line.company);
}

MonitoringData R01Report::fetch()
{
    MonitoringData run;
    run.rows = tableOf(m_data.Q_Relatorio(), {QStringLiteral("P_DATA_ABATE"), QStringLiteral("DATA_CHEGADA")});
    ppRelatorioBeforePrint(run);
    ppHeaderBand1BeforePrint(run);
    if (run.rows.rowCount() == 0) {
        run.noRecord = noRecordPage();
        return run;
    }
    ppSummaryBand1BeforePrint(run);
    return run;
}

engine::MemoryTable R01Report::noRecordPage()
{
    const R01Data::NoRecordHeader header = m_line.id != 0 ? m_data.noRecordHeader(m_line.company) : R01Data::NoRecordHeader();
    const QString line = m_line.id != 0 ? QStringLiteral("%1 - %2").arg(m_line.id).arg(m_line.description) : QString();
    engine::MemoryTable page({QStringLiteral("EMPRESA"), QStringLiteral("LINHA_PRODUCAO"), QStringLiteral("P_DATA_ABATE"), QStringLiteral("USUARIO"),
                              Layout::NoRecordField});
    page.appendRow({header.company, line, QDateTime(m_parameters.dataAbate, QTime(0, 0)), header.user, noRowsMessage(m_parameters)});
    return page;
}

void R01Report::ppRelatorioBeforePrint(MonitoringData &run)
{
    if (m_logoTag == 0) {
        m_logoTag = 1; // marked before the load, so a logo that fails is not tried again
        if (const std::unique_ptr<QImage> logo = data::GetLogotipoEmpresa(m_connection))
            m_logo = *logo;
    }
    run.logo = m_logo; // later runs keep the picture the first one loaded
}

void R01Report::ppHeaderBand1BeforePrint(MonitoringData &run) const
{
    run.showEmissionDate = m_imprimiDataEmissao;
}

void R01Report::ppSummaryBand1BeforePrint(MonitoringData &run)
{
    m_data.reopenLegends(m_parameters);
    run.destinationLegend = tableOf(m_data.qLegendaHabilitacoes());
    run.reasonsLegend = tableOf(m_data.Q_Legenda());
    run.showReasonsLegend = run.reasonsLegend.rowCount() > 0;
}

std::unique_ptr<engine::ComposedReport> R01Report::createRun(QObject *parent)
{
    return m_report->createRun(fetch(), parent);
}

std::vector<engine::CutText> R01Report::writePdf(const QString &filePath, const PdfOutput &how)
{
    const std::unique_ptr<engine::ComposedReport> run = createRun();
    if (how.composed) {
        // Composed in steps, as the preview does, so each closed page can be told.
        QObject::connect(run.get(), &engine::ComposedReport::pagesAdded, run.get(), how.composed);
        QEventLoop loop;
        QObject::connect(run.get(), &engine::ComposedReport::finished, &loop, &QEventLoop::quit);
        run->start();
        if (!run->isFinished())
            loop.exec();
        if (!run->errorText().isEmpty())
            throw engine::EngineError(run->errorText());
    } else {
        run->composeAll();
    }
    const QString title = QString::fromUtf8(Title);
    const QString creator = QStringLiteral("R01");
    if (how.archival) {
        const outputs::PdfArchive facts = archive(QDateTime::currentDateTime());
        outputs::PdfExport::write(*run, filePath, title, creator, &facts, how.written);
    } else {
        outputs::PdfExport::write(*run, filePath, title, creator, nullptr, how.written);
    }
    return run->cutTexts();
}

void R01Report::writeSpreadsheet(const QString &filePath)
{
    // The legends as the summary band reads them, whether or not it has been reached.
    m_data.reopenLegends(m_parameters);
    R01Workbook::writeReport(m_data, filePath);
}

void R01Report::writeArchivalPdf(const engine::PageSource &pages, const QString &filePath)
{
    const outputs::PdfArchive facts = archive(QDateTime::currentDateTime());
    outputs::PdfExport::write(pages, filePath, QString::fromUtf8(Title), QStringLiteral("R01"), &facts);
}

outputs::PdfArchive R01Report::archive(const QDateTime &generated)
{
    using Type = outputs::PdfArchive::ValueType;
    data::Query &rows = m_data.Q_Relatorio();
    const bool hasRows = rows.isOpen() && rows.rowCount() > 0;
    const auto firstRow = [&](const QString &name) { return hasRows ? rows.value(0, rows.columnIndex(name)).toString() : QString(); };
    QString company = firstRow(QStringLiteral("EMPRESA"));
    QString line = firstRow(QStringLiteral("LINHA_PRODUCAO"));
    if (!hasRows && m_line.id != 0) { // a day without rows still names its line
        company = QString::number(m_line.company);
        line = m_line.description;
    }
    outputs::PdfArchive facts;
    facts.properties = {
        {QStringLiteral("empresa"), company, Type::Text, QStringLiteral("Empresa")},
        {QStringLiteral("linhaProducao"), line, Type::Text, QStringLiteral("Linha Produção")},
        {QStringLiteral("dataAbate"), m_parameters.dataAbate.toString(QStringLiteral("dd/MM/yyyy")), Type::Text, QStringLiteral("Data do Abate")},
        {QStringLiteral("listagemGTA"), m_parameters.listarGtaSerie ? QStringLiteral("Toda Numeração") : QStringLiteral("Por Faixa"), Type::Text,
         QStringLiteral("Listagem de GTA")},
        {QStringLiteral("linhas"), QString::number(rows.isOpen() ? rows.rowCount() : 0), Type::Integer, QStringLiteral("Linhas do relatório")},
        {QStringLiteral("geradoEm"), outputs::PdfArchive::xmpDate(generated), Type::Date, QStringLiteral("Gerado em")},
    };
    return facts;
}

} // namespace r01
