#include "reports/r01/r01report.h"

#include "data/sharedroutines.h"
#include "engine/composedreport.h"
#include "engine/engineerror.h"
#include "engine/pdfarchive.h"
#include "engine/pdfexport.h"
#include "reports/r01/r01workbook.h"

#include <QEventLoop>

namespace r01 {

R01Report::R01Report(data::Connection &connection)
    : m_connection(connection)
    , m_data(connection)
    , m_rows(m_data.Q_Relatorio(), {QStringLiteral("P_DATA_ABATE"), QStringLiteral("DATA_CHEGADA")})
    , m_destinationsLegend(m_data.qLegendaHabilitacoes())
    , m_reasonsLegend(m_data.Q_Legenda())
    , m_report(std::make_unique<MonitoringReport>(m_rows, m_destinationsLegend, m_reasonsLegend))
{
    m_report->setBeforePrintHook([this] { ppRelatorioBeforePrint(); });
    m_report->setSummaryBeforePrintHook([this] { ppSummaryBand1BeforePrint(); });
}

R01Report::~R01Report() = default;

void R01Report::prepare(const RunParameters &parameters, double companyOfLine)
{
    m_parameters = parameters;
    m_imprimiDataEmissao = m_data.run(parameters, companyOfLine);
    m_report->setPrintEmissionDate(m_imprimiDataEmissao);
}

void R01Report::ppRelatorioBeforePrint()
{
    if (m_logoTag != 0)
        return; // loaded once per report: later runs keep the picture they have
    m_logoTag = 1; // marked before the load, so a logo that fails is not tried again
    if (const std::unique_ptr<QImage> logo = data::GetLogotipoEmpresa(m_connection))
        m_report->setLogo(*logo);
}

void R01Report::ppSummaryBand1BeforePrint()
{
    m_data.reopenLegends(m_parameters);
}

std::unique_ptr<engine::ComposedReport> R01Report::createRun(QObject *parent)
{
    return m_report->createRun(parent);
}

void R01Report::writePdf(const QString &filePath, const PdfOutput &how)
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
        const engine::PdfArchive facts = archive(QDateTime::currentDateTime());
        engine::PdfExport::write(*run, filePath, title, creator, &facts, how.written);
    } else {
        engine::PdfExport::write(*run, filePath, title, creator, nullptr, how.written);
    }
}

void R01Report::writeSpreadsheet(const QString &filePath)
{
    // The legends as the summary band reads them, whether or not it has been reached.
    m_data.reopenLegends(m_parameters);
    R01Workbook::writeReport(m_data, filePath);
}

void R01Report::writeArchivalPdf(const engine::PageSource &pages, const QString &filePath)
{
    const engine::PdfArchive facts = archive(QDateTime::currentDateTime());
    engine::PdfExport::write(pages, filePath, QString::fromUtf8(Title), QStringLiteral("R01"), &facts);
}

engine::PdfArchive R01Report::archive(const QDateTime &generated)
{
    using Type = engine::PdfArchive::ValueType;
    data::Query &rows = m_data.Q_Relatorio();
    data::Query &lines = m_data.Q_LinhaProducao();
    const bool hasRows = rows.isOpen() && rows.rowCount() > 0;
    const auto firstRow = [&](const QString &name) { return hasRows ? rows.value(0, rows.columnIndex(name)).toString() : QString(); };
    QString company = firstRow(QStringLiteral("EMPRESA"));
    QString line = firstRow(QStringLiteral("LINHA_PRODUCAO"));
    if (!hasRows && lines.isOpen() && !lines.eof()) { // a day without rows still names its line
        company = lines.field(QStringLiteral("CODIGO_EMPRESA")).asString();
        line = lines.field(QStringLiteral("DESCRICAO")).asString();
    }
    engine::PdfArchive facts;
    facts.properties = {
        {QStringLiteral("empresa"), company, Type::Text, QStringLiteral("Empresa")},
        {QStringLiteral("linhaProducao"), line, Type::Text, QStringLiteral("Linha Produção")},
        {QStringLiteral("dataAbate"), m_parameters.dataAbate.toString(QStringLiteral("dd/MM/yyyy")), Type::Text, QStringLiteral("Data do Abate")},
        {QStringLiteral("listagemGTA"), m_parameters.listarGtaSerie ? QStringLiteral("Toda Numeração") : QStringLiteral("Por Faixa"), Type::Text,
         QStringLiteral("Listagem de GTA")},
        {QStringLiteral("linhas"), QString::number(rows.isOpen() ? rows.rowCount() : 0), Type::Integer, QStringLiteral("Linhas do relatório")},
        {QStringLiteral("geradoEm"), engine::PdfArchive::xmpDate(generated), Type::Date, QStringLiteral("Gerado em")},
    };
    return facts;
}

} // namespace r01
