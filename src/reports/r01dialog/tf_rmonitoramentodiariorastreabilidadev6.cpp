#include "reports/r01dialog/tf_rmonitoramentodiariorastreabilidadev6.h"

#include "ui_tf_rmonitoramentodiariorastreabilidadev6.h"

#include "engine/composedreport.h"
#include "forms/errorbox.h"
#include "reports/r01/exportname.h"
#include "reports/r01/r01workbook.h"

#include <exception>
#include <stdexcept>

namespace r01 {

TF_RMonitoramentoDiarioRastreabilidadeV6::TF_RMonitoramentoDiarioRastreabilidadeV6(data::Connection &connection, QWidget *parent)
    : TCF_Print_Form7(parent)
    , ui(std::make_unique<Ui::TF_RMonitoramentoDiarioRastreabilidadeV6>())
    , m_report(std::make_unique<R01Report>(connection))
{
    ui->setupUi(this);
    setObjectName(QLatin1String(InstanceName)); // setupUi keeps the base's name
    // A date typed that is no date is named beside the field, in one line.
    QPalette warning = ui->lblAvisoData->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    ui->lblAvisoData->setPalette(warning);
    connect(ui->cxDateEditDataAbate, &forms::DateEdit::entryMessageChanged, ui->lblAvisoData, &QLabel::setText);
    // The captions are right-aligned against their controls; where the system's font is
    // wider than the design's, a caption grows to the left and stays centred on its line.
    for (QLabel *label : {ui->Label1, ui->Label2, ui->lblImprimirGTA}) {
        const QSize neededPx = label->sizeHint();
        const QRect designed = label->geometry();
        const int widthPx = qMax(designed.width(), neededPx.width());
        const int heightPx = qMax(designed.height(), neededPx.height());
        label->setGeometry(designed.x() + designed.width() - widthPx, designed.center().y() - (heightPx - 1) / 2, widthPx, heightPx);
    }
}

TF_RMonitoramentoDiarioRastreabilidadeV6::~TF_RMonitoramentoDiarioRastreabilidadeV6() = default;

void TF_RMonitoramentoDiarioRastreabilidadeV6::showEvent(QShowEvent *event)
{
    TCF_Print_Form7::showEvent(event);
    // A show handler must not let an error escape into the event loop: it is shown here.
    try {
        FormShow();
    } catch (const std::exception &error) {
        forms::showErrorBox(this, QString::fromUtf8(error.what()));
    }
}

void TF_RMonitoramentoDiarioRastreabilidadeV6::FormShow()
{
    ui->cxDateEditDataAbate->dropEntry();
    ui->cxDateEditDataAbate->setDate(QDate::currentDate());
    fillLineList();
    // The first showing selects the first line (of the current company); a later one the
    // line the list was left on. An empty list reads as 0, which matches no line.
    setLineKeyValue(m_lines.isEmpty() ? 0 : m_lines.at(m_listLine).id);
}

void TF_RMonitoramentoDiarioRastreabilidadeV6::fillLineList()
{
    if (m_lineListFilled)
        return;
    m_lines = m_report->data().lines();
    m_listLine = 0;
    QComboBox *combo = ui->DBLookupComboBoxLinha;
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const ProductionLine &line : std::as_const(m_lines))
        combo->addItem(line.description, double(line.id));
    combo->setCurrentIndex(-1);
    m_lineListFilled = true;
}

void TF_RMonitoramentoDiarioRastreabilidadeV6::setLineKeyValue(qint64 key)
{
    m_lineKeyValue = key;
    QComboBox *combo = ui->DBLookupComboBoxLinha;
    const int index = combo->findData(double(key));
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index); // -1 shows nothing
    if (index >= 0)
        m_listLine = index; // the list follows the key
}

void TF_RMonitoramentoDiarioRastreabilidadeV6::on_DBLookupComboBoxLinha_currentIndexChanged(int index)
{
    if (index >= 0 && index < m_lines.size())
        setLineKeyValue(m_lines.at(index).id);
}

ProductionLine TF_RMonitoramentoDiarioRastreabilidadeV6::selectedLine() const
{
    for (const ProductionLine &line : m_lines) {
        if (line.id == m_lineKeyValue)
            return line;
    }
    return ProductionLine{m_lineKeyValue, 0, QString()}; // a key that matches no line: no company
}

void TF_RMonitoramentoDiarioRastreabilidadeV6::B_ImprimeClick(QObject *Sender)
{
    B_VisualizaClick(Sender); // one run for both buttons, told apart by Sender
}

void TF_RMonitoramentoDiarioRastreabilidadeV6::B_VisualizaClick(QObject *Sender)
{
    TCF_Print_Form7::B_VisualizaClick(Sender);
    if (!ui->cxDateEditDataAbate->acceptEntry())
        return; // the field says why; a report is never run for a date not typed

    const ProductionLine line = selectedLine();
    RunParameters parameters;
    parameters.idLinhaProducao = line.id;
    parameters.dataAbate = ui->cxDateEditDataAbate->date();
    parameters.listarGtaSerie = ui->RbGTANumeroSerie->isChecked();
    m_report->prepare(parameters, line);

    if (Sender == B_Visualiza())
        previewReport(Sender);
    if (Sender == B_Imprime())
        printReport();
}

void TF_RMonitoramentoDiarioRastreabilidadeV6::previewReport(QObject *Sender)
{
    const std::unique_ptr<engine::ComposedReport> composed = m_report->createRun();
    forms::PreviewExports exports;
    const RunParameters &run = m_report->parameters();
    exports.fileBaseName = exportBaseName(run);
    // The exports write the run the pages show, whatever the database holds by the time
    // they are asked for.
    const R01Run shown = m_report->run(); // shares the run's tables
    exports.spreadsheet = [shown](const QString &path) { R01Workbook::writeReport(shown, path); };
    exports.archivalPdf = [shown](const engine::PageSource &pages, const QString &path) { R01Report::writeArchivalPdf(shown, pages, path); };
    // A day without rows is one page with the header and a line that says so; the status
    // line says it too.
    const QString note = shown.hasRows() ? QString() : noRowsMessage(run);
    Preview(Sender, *composed, exports, note); // the window goes before the run it shows
}

void TF_RMonitoramentoDiarioRastreabilidadeV6::printReport()
{
    const std::unique_ptr<engine::ComposedReport> run = m_report->createRun();
    run->composeAll();
    Print(*run);
}

} // namespace r01
