#include "reports/r01/tf_rmonitoramentodiariorastreabilidadev6.h"

#include "ui_tf_rmonitoramentodiariorastreabilidadev6.h"

#include "data/productionlinekey.h"
#include "data/regionalsettings.h"
#include "engine/composedreport.h"
#include "forms/errorbox.h"

#include <exception>
#include <stdexcept>

namespace r01 {

namespace {

const QString LineKeyField = QStringLiteral("ID_LINHA_PRODUCAO");
const QString LineTextField = QStringLiteral("DESCRICAO");
const QString LineCompanyField = QStringLiteral("CODIGO_EMPRESA");

// A line's key as the list holds it (a double), read as the whole number it must be.
qint64 lineKeyOf(double listKey)
{
    const std::optional<qint64> key = data::ProductionLineKey::fromDouble(listKey);
    if (!key)
        throw std::invalid_argument(QStringLiteral("%1 is not a production line's key").arg(QString::number(listKey, 'g', 17)).toStdString());
    return *key;
}

} // namespace

TF_RMonitoramentoDiarioRastreabilidadeV6::TF_RMonitoramentoDiarioRastreabilidadeV6(data::Connection &connection, QWidget *parent)
    : TCF_Print_Form7(parent)
    , ui(std::make_unique<Ui::TF_RMonitoramentoDiarioRastreabilidadeV6>())
    , m_report(std::make_unique<R01Report>(connection))
{
    ui->setupUi(this);
    setObjectName(QLatin1String(InstanceName)); // setupUi keeps the base's name
    ui->cxDateEditDataAbate->setDisplayFormat(data::shortDateFormat());
    // The slaughter date is a plain calendar day: the edit holds it without the
    // workstation's zone, which would refuse a day whose midnight that zone skips.
    ui->cxDateEditDataAbate->setTimeSpec(Qt::UTC);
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
    data::Query &lines = m_report->data().Q_LinhaProducao();
    m_report->data().openLines();
    fillLineList();
    // After the first opening the current row is the first line of the current company;
    // an empty list reads as 0, which matches no line.
    setLineKeyValue(lines.eof() ? 0 : lineKeyOf(lines.field(LineKeyField).asFloat()));
}

void TF_RMonitoramentoDiarioRastreabilidadeV6::fillLineList()
{
    if (m_lineListFilled)
        return;
    data::Query &lines = m_report->data().Q_LinhaProducao();
    const int keyColumn = lines.columnIndex(LineKeyField);
    const int textColumn = lines.columnIndex(LineTextField);
    if (keyColumn < 0 || textColumn < 0)
        throw std::runtime_error("The production-line list has no ID_LINHA_PRODUCAO or DESCRICAO column");
    const int currentRow = lines.currentRow();
    QComboBox *combo = ui->DBLookupComboBoxLinha;
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (int row = 0; row < lines.rowCount(); ++row) // every item's key is checked here, once
        combo->addItem(lines.value(row, textColumn).toString(), double(lineKeyOf(lines.value(row, keyColumn).toDouble())));
    combo->setCurrentIndex(-1);
    lines.setCurrentRow(currentRow);
    m_lineListFilled = true;
}

void TF_RMonitoramentoDiarioRastreabilidadeV6::setLineKeyValue(qint64 key)
{
    m_lineKeyValue = key;
    QComboBox *combo = ui->DBLookupComboBoxLinha;
    const int index = combo->findData(double(key));
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index); // -1 shows nothing
    data::Query &lines = m_report->data().Q_LinhaProducao();
    if (index >= 0 && lines.isOpen() && index < lines.rowCount())
        lines.setCurrentRow(index); // the list follows the key
}

void TF_RMonitoramentoDiarioRastreabilidadeV6::on_DBLookupComboBoxLinha_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    // The items' keys are whole numbers (fillLineList), so this reads them exactly.
    setLineKeyValue(lineKeyOf(ui->DBLookupComboBoxLinha->itemData(index).toDouble()));
}

qint64 TF_RMonitoramentoDiarioRastreabilidadeV6::companyOfSelectedLine() const
{
    // The list stays on the row of the selected key.
    const data::Query &lines = m_report->data().Q_LinhaProducao();
    if (!lines.isOpen() || lines.eof())
        return 0;
    return lines.field(LineCompanyField).asInteger();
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

    RunParameters parameters;
    parameters.idLinhaProducao = m_lineKeyValue;
    parameters.dataAbate = ui->cxDateEditDataAbate->date();
    parameters.listarGtaSerie = ui->RbGTANumeroSerie->isChecked();
    m_report->prepare(parameters, companyOfSelectedLine());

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
    exports.fileBaseName = QStringLiteral("R01 %1 linha %2").arg(run.dataAbate.toString(QStringLiteral("yyyy-MM-dd"))).arg(run.idLinhaProducao);
    exports.spreadsheet = [this](const QString &path) { m_report->writeSpreadsheet(path); };
    exports.archivalPdf = [this](const engine::PageSource &pages, const QString &path) { m_report->writeArchivalPdf(pages, path); };
    // A day without rows is one blank page; the status line says why.
    const QString note = m_report->data().Q_Relatorio().rowCount() == 0 ? noRowsMessage(run) : QString();
    Preview(Sender, *composed, exports, note); // the window goes before the run it shows
}

void TF_RMonitoramentoDiarioRastreabilidadeV6::printReport()
{
    const std::unique_ptr<engine::ComposedReport> run = m_report->createRun();
    run->composeAll();
    Print(*run);
}

} // namespace r01
