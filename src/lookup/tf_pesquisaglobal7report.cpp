/*
 * Implements the report lookup dialog, which can return several values. Open takes its request
 * from parametrosPesquisa, runs the statement through LookupSearch into a ResultTableModel, binds
 * the result's fields to the grid's fixed slots (check box, data columns, activity column), fills
 * the search list and defaults and runs the dialog modally. The grid sees the model through a
 * QSortFilterProxyModel, so sorting and the grid filter never touch the statement, and each grid
 * row must be mapped back to its record. Showing the dialog sets the activity boxes and runs a
 * first search; OK collects the ticked or current values, and every other way out resets the
 * request.
 */
#include "lookup/messages.h"
#include "lookup/tf_pesquisaglobal7report.h"
#include "ui_tf_pesquisaglobal7report.h"

#include "lookup/gridrows.h"
#include "lookup/messagereporter.h"
#include "lookup/resulttablemodel.h"
#include "controls/windowlanguage.h"
#include "data/productlanguage.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>

#include <stdexcept>

namespace lookup {

namespace {

// Sets a flag for the length of a scope, on every way out.
class FlagScope
{
public:
    // The destructor sets the flag to false, not to the value it had on entry.
    explicit FlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
};

} // namespace

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(data::Connection &connection, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TF_PesquisaGlobal7Report>())
    , m_cdsMain(new ResultTableModel(this))
    , m_gridRows(new QSortFilterProxyModel(this))
    , m_search(connection, *m_cdsMain)
{
    ui->setupUi(this);
    controls::setWindowLanguage(this, data::productLocale()); // whatever the host's
    m_controls = SearchControls::of(*ui, ui->cxGrid1DBTableView1);
    m_cdsMain->setObjectName(QStringLiteral("cdsMain"));
    m_gridRows->setObjectName(QStringLiteral("cxGrid1DBTableView1Rows"));
    ui->b_SelecionarTodos->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    ui->b_DesmarcarTodos->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    ui->b_InverterSelecao->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));

    // Every slot starts unbound until bindColumns maps the fields of an opened result.
    QList<int> unbound(SlotCount, ResultTableModel::NoField);
    m_cdsMain->setColumnFields(unbound);
    m_cdsMain->setCheckColumn(CheckSlot);
    m_gridRows->setSourceModel(m_cdsMain);
    QTableView *grid = ui->cxGrid1DBTableView1;
    grid->setModel(m_gridRows);
    grid->verticalHeader()->hide();
    GridRows::fitToText(*grid);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid->setSortingEnabled(true); // the grid orders its rows itself; the statement stays
    grid->setColumnHidden(ActivitySlot, true);
    // The grid's current row is a proxy row; it is mapped to its record so the model knows the
    // focused record whatever the grid's order or filter.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_cdsMain->setFocusedRecord(m_gridRows->mapToSource(current).row()); });
    setUpSearchControls(this, m_controls);

    connect(ui->chkAtivos, &QCheckBox::toggled, this, &TF_PesquisaGlobal7Report::chkAtivosClick);
    connect(ui->chkInativos, &QCheckBox::toggled, this, &TF_PesquisaGlobal7Report::chkInativosClick);
    connect(grid, &QTableView::doubleClicked, this, &TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick);
    connect(ui->b_SelecionarTodos, &QToolButton::clicked, this, &TF_PesquisaGlobal7Report::b_SelecionarTodosClick);
    connect(ui->b_DesmarcarTodos, &QToolButton::clicked, this, &TF_PesquisaGlobal7Report::b_DesmarcarTodosClick);
    connect(ui->b_InverterSelecao, &QToolButton::clicked, this, &TF_PesquisaGlobal7Report::b_InverterSelecaoClick);

    // Runs last, so the request holds its reset values before the first Open.
    LimparParametros(); // FormCreate
}

TF_PesquisaGlobal7Report::~TF_PesquisaGlobal7Report() = default;

void TF_PesquisaGlobal7Report::LimparParametros()
{
    parametrosPesquisa = TParametrosPesquisa();
}

bool TF_PesquisaGlobal7Report::activityShown() const
{
    return !ui->pnlAtivo->isHidden();
}

std::optional<QStringList> TF_PesquisaGlobal7Report::Open()
{
    try {
        const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
        const QString activityName = prepareView(multiple);
        // Opens the statement before bindColumns, which needs the result's field names.
        MontarSQL();

        ui->B_Localiza->show();
        ui->Panel1->show();
        ui->Pesquisar1->setEnabled(true);

        // bindColumns throws when the result has more fields than slots; the catch below turns
        // that into no list, like a statement error.
        const int activityEntry = bindColumns(multiple, activityName);
        showColumns(multiple, activityEntry);
        chooseDefaults();
        m_tag = 1;

        std::optional<QStringList> result;
        if (exec() == QDialog::Accepted) {
            result = answer();
            // Reset here only on OK; on any other result done has already reset the request.
            LimparParametros();
        }
        m_cdsMain->close();
        return result;
    } catch (const std::exception &) {
        // A statement that cannot be listed is not reported: the caller gets no list.
        LimparParametros();
        m_cdsMain->close();
        return std::nullopt;
    }
}

QString TF_PesquisaGlobal7Report::prepareView(bool multiple)
{
    QTableView *grid = ui->cxGrid1DBTableView1;
    ui->pnlMultiplasSelecao->setVisible(multiple);
    grid->setColumnHidden(CheckSlot, !multiple);

    // Any statement whose text contains ATIVO in any case, even inside a longer word, gets an
    // activity column named ATIVO unless one was given.
    if (parametrosPesquisa.nomeCampoAtivo.isEmpty() && parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
        parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
    const QString activityName = parametrosPesquisa.nomeCampoAtivo;
    // bindColumns compares this name with upper-cased field names, so it matches only when given
    // in upper case.
    ui->pnlAtivo->setVisible(!activityName.isEmpty());

    // A new call starts with the grid's own order and filter cleared.
    filterGrid(0, QString());
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // sort(-1) returns the proxy to the model's own row order.
    m_gridRows->sort(-1);
    return activityName;
}

int TF_PesquisaGlobal7Report::bindColumns(bool multiple, const QString &activityName)
{
    const QStringList names = m_cdsMain->fieldNames();
    // With multiple selection field i takes slot i, so the result's first field fills the check
    // slot; without it slot 0 stays unbound and field i takes slot i+1. For ID, NAME, ATIVO with
    // activity ATIVO and no multiple selection: ID takes slot 1, NAME slot 2, ATIVO slot 3 and
    // also ActivitySlot.
    QList<int> fieldOfSlot(SlotCount, ResultTableModel::NoField);
    int activityEntry = -1;
    m_selectionField = -1;
    m_activityColumn.clear();
    for (int i = 0; i < names.size(); ++i) {
        const QString upper = names.at(i).toUpper();
        // If several fields match the activity name, the last one is kept.
        if (!activityName.isEmpty() && upper == activityName) {
            activityEntry = i;
            m_activityColumn = names.at(i);
            fieldOfSlot[ActivitySlot] = i;
        }
    }
    for (int i = 0; i < names.size(); ++i) {
        if (multiple && names.at(i).toUpper() == QLatin1String("SEL"))
            m_selectionField = i;
        const int slot = multiple ? i : i + 1;
        // Without multiple selection field 9 takes slot 10 and field 10 would need slot 11, so a
        // result of eleven fields throws; with multiple selection the limit is one field more.
        if (slot >= SlotCount)
            throw std::out_of_range(Messages::tr("the statement has more columns than the grid can show").toStdString());
        fieldOfSlot[slot] = i;
    }
    m_cdsMain->setColumnFields(fieldOfSlot);
    m_cdsMain->setRowColours(true, activityName.isEmpty() ? -1 : ActivitySlot);
    return activityEntry;
}

void TF_PesquisaGlobal7Report::showColumns(bool multiple, int activityEntry)
{
    QTableView *grid = ui->cxGrid1DBTableView1;
    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(m_cdsMain->fieldNames());
    // SEL is removed last, so its index drops by one when the activity field came before it. For
    // SEL, ID, ATIVO: ATIVO at 2 goes, SEL stays at 0 and is then removed, leaving ID.
    int selectionEntry = m_selectionField;
    if (activityEntry >= 0) {
        ui->ComboBox1->removeItem(activityEntry);
        if (selectionEntry > activityEntry)
            --selectionEntry;
    }
    // Counted before SEL is removed. For ID, NAME, ATIVO without multiple selection the count is
    // 2, so slots 1 and 2 show and slots 3 to 9 are hidden.
    const int shownUpTo = ui->ComboBox1->count() + (multiple ? 0 : 1); // slots from here on are hidden
    for (int slot = CheckSlot + 1; slot <= LastDataSlot; ++slot)
        grid->setColumnHidden(slot, slot >= shownUpTo);
    grid->setColumnHidden(ActivitySlot, true);
    // The count still includes SEL here.
    if (ui->ComboBox1->count() > 3) {
        // Sized to their contents; the last shown column takes what is left.
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        grid->resizeColumnsToContents();
    } else {
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    if (multiple) {
        grid->horizontalHeader()->setSectionResizeMode(CheckSlot, QHeaderView::Fixed);
        grid->setColumnWidth(CheckSlot, 41);
    }
    if (selectionEntry >= 0)
        ui->ComboBox1->removeItem(selectionEntry);
}

void TF_PesquisaGlobal7Report::chooseDefaults()
{
    // toInt gives 0 for a text that is not a number, which chooses no entry; the index counts the
    // list after the activity and SEL fields were taken out.
    const int defaultField = parametrosPesquisa.DefaultField.toInt();
    ui->ComboBox1->setCurrentIndex(defaultField >= 1 && defaultField <= ui->ComboBox1->count() ? defaultField - 1 : -1);
    const int defaultOperator = parametrosPesquisa.DefaultOperator.toInt();
    ui->ComboBox2->setCurrentIndex(defaultOperator >= 1 && defaultOperator <= ui->ComboBox2->count() ? defaultOperator - 1 : -1);
}

QStringList TF_PesquisaGlobal7Report::answer() const
{
    QList<int> dataFields;
    // Data fields are the result's fields without SEL. For SEL, ID, NAME, ResultField 1 gives
    // field 2, NAME; out of range gives NoField.
    for (int f = 0; f < m_cdsMain->fields().size(); ++f) {
        if (f != m_selectionField)
            dataFields << f;
    }
    const int valueField = ResultField >= 0 && ResultField < dataFields.size() ? dataFields.at(ResultField) : ResultTableModel::NoField;
    QStringList values;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        // A one-row result returns that row's value whether or not it is ticked.
        if (m_cdsMain->recordCount() == 1)
            return {valueText(m_cdsMain->fieldValue(0, valueField))};
        for (int r = 0; r < m_cdsMain->recordCount(); ++r) {
            // Ticked means the SEL field's text is "1". Records are read in the model's order, and
            // rows hidden by the grid filter count too.
            if (valueText(m_cdsMain->fieldValue(r, m_selectionField)) == QLatin1String("1"))
                values << valueText(m_cdsMain->fieldValue(r, valueField));
        }
        return values;
    }
    // Single selection returns the current row's value, or none when there are no rows.
    if (const int record = currentRecord(); record >= 0)
        values << valueText(m_cdsMain->fieldValue(record, valueField));
    return values;
}

void TF_PesquisaGlobal7Report::filterGrid(int column, const QString &text)
{
    m_gridRows->setFilterKeyColumn(column);
    m_gridRows->setFilterFixedString(text);
    m_gridRows->invalidate(); // every row filtered afresh (tst_pesquisaglobal7report: tickingUnderAGridFilter)
    // The filter may hide the old current row, so the cursor moves to the first row shown.
    makeFirstRecordCurrent();
}

void TF_PesquisaGlobal7Report::MontarSQL()
{
    m_search.start(parametrosPesquisa.Sql);
    reopen();
}

void TF_PesquisaGlobal7Report::reopen()
{
    m_search.reopen();
    makeFirstRecordCurrent();
}

void TF_PesquisaGlobal7Report::makeFirstRecordCurrent()
{
    QTableView *grid = ui->cxGrid1DBTableView1;
    if (m_cdsMain->recordCount() == 0) {
        m_cdsMain->setFocusedRecord(-1);
        return;
    }
    int column = 0;
    // Skips hidden slots from the left but stops at the last column even if it is hidden; with the
    // check slot hidden this gives column 1.
    while (column < m_gridRows->columnCount() - 1 && grid->isColumnHidden(column))
        ++column;
    // Record 0 may be filtered out, giving an invalid index; the grid's first row is then used,
    // and the focused record is read from it rather than taken to be 0.
    QModelIndex first = m_gridRows->mapFromSource(m_cdsMain->index(0, column));
    if (!first.isValid())
        first = m_gridRows->index(0, column);
    grid->setCurrentIndex(first);
    m_cdsMain->setFocusedRecord(m_gridRows->mapToSource(first).row());
}

int TF_PesquisaGlobal7Report::currentRecord() const
{
    const QModelIndex current = ui->cxGrid1DBTableView1->currentIndex();
    if (current.isValid())
        return m_gridRows->mapToSource(current).row();
    // With no current cell, record 0 if there are rows, -1 otherwise.
    return m_cdsMain->recordCount() > 0 ? 0 : -1;
}

TF_PesquisaGlobal7Report::SearchOutcome TF_PesquisaGlobal7Report::runSearch()
{
    // With the activity panel shown, at least one box must be ticked; otherwise the search stops
    // with a message and the grid keeps its rows.
    if (activityShown() && !ui->chkAtivos->isChecked() && !ui->chkInativos->isChecked()) {
        reportMessage(this, MessageKind::Information, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return SearchOutcome::Stopped;
    }
    try {
        // Rebuilt from the request's text on every search, so conditions and activity filters of
        // earlier searches do not add up.
        m_search.statement().reset(parametrosPesquisa.Sql);
        m_search.setCondition(m_controls);
        // Activity is filtered only when exactly one box is ticked: Ativos gives 1, Inativos 0;
        // both ticked lists every row.
        if (activityShown() && ui->chkAtivos->isChecked() != ui->chkInativos->isChecked()) {
            if (m_activityColumn.isEmpty())
                throw std::invalid_argument(
                    Messages::tr("the statement returns no column %1").arg(parametrosPesquisa.nomeCampoAtivo).toStdString());
            m_search.statement().setActivity(m_activityColumn, ui->chkAtivos->isChecked() ? 1 : 0);
        }
        reopen();
    } catch (const std::exception &error) {
        m_cdsMain->close();
        reportError(this, error);
        return SearchOutcome::Failed;
    }
    // A search run by a check box only refreshes the list and never accepts a single row.
    if (vAtualizandoCheck)
        return SearchOutcome::None;
    const int rows = m_cdsMain->recordCount();
    if (rows == 1) {
        // The search that runs while the dialog appears lists the row but leaves the
        // dialog open.
        if (m_showing)
            return SearchOutcome::None;
        B_OKClick();
        return SearchOutcome::Confirmed;
    }
    return rows == 0 ? SearchOutcome::None : SearchOutcome::Several;
}

void TF_PesquisaGlobal7Report::runSearchForCheckBox()
{
    // Marks this search as a check box's, so runSearch does not accept a one-row result.
    FlagScope updating(vAtualizandoCheck);
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::chkAtivosClick()
{
    runSearchForCheckBox();
}

void TF_PesquisaGlobal7Report::chkInativosClick()
{
    runSearchForCheckBox();
}

void TF_PesquisaGlobal7Report::B_OKClick()
{
    accept();
}

void TF_PesquisaGlobal7Report::B_CancelaClick()
{
    reject();
}

void TF_PesquisaGlobal7Report::B_LocalizaClick()
{
    runSearch();
}

void TF_PesquisaGlobal7Report::OK1Click()
{
    B_OKClick();
}

void TF_PesquisaGlobal7Report::Cancela1Click()
{
    B_CancelaClick();
}

void TF_PesquisaGlobal7Report::Pesquisar1Click()
{
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::Localizar1Click()
{
    // A search that lists several rows ends the action there; only an empty result
    // moves on to the grid.
    if (runSearch() == SearchOutcome::None)
        ui->cxGrid1DBTableView1->setFocus();
}

void TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick()
{
    // An empty grid ignores the double-click; with multiple selection the clicked row is ticked
    // first, so it is part of the answer.
    if (m_cdsMain->recordCount() == 0)
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        m_cdsMain->setFieldValue(currentRecord(), m_cdsMain->fieldOfColumn(CheckSlot), 1);
    B_OKClick();
}

void TF_PesquisaGlobal7Report::tickVisibleRows(Tick tick)
{
    if (m_cdsMain->recordCount() == 0)
        return;
    QTableView *grid = ui->cxGrid1DBTableView1;
    const int rememberedRecord = currentRecord();
    const int rememberedColumn = qMax(grid->currentIndex().column(), 0);
    // The tick is stored in whichever field is bound to the check slot.
    const int field = m_cdsMain->fieldOfColumn(CheckSlot);
    // The rows the grid shows, taken before any tick changes the grid's order or filter.
    QList<int> records;
    // Rows hidden by the grid filter keep their ticks.
    for (int row = 0; row < m_gridRows->rowCount(); ++row)
        records << m_gridRows->mapToSource(m_gridRows->index(row, 0)).row();
    for (int record : std::as_const(records)) {
        int value = 0;
        switch (tick) {
        case Tick::Set: value = 1; break;
        case Tick::Clear: value = 0; break;
        // Invert turns "0" into 1 and any other text into 0.
        case Tick::Invert: value = valueText(m_cdsMain->fieldValue(record, field)) == QLatin1String("0") ? 1 : 0; break;
        }
        m_cdsMain->setFieldValue(record, field, value);
    }
    // The cursor returns to the remembered record and column if the grid still shows them.
    const QModelIndex back = m_gridRows->mapFromSource(m_cdsMain->index(rememberedRecord, rememberedColumn));
    if (back.isValid())
        grid->setCurrentIndex(back);
}

void TF_PesquisaGlobal7Report::b_SelecionarTodosClick()
{
    tickVisibleRows(Tick::Set);
}

void TF_PesquisaGlobal7Report::b_DesmarcarTodosClick()
{
    tickVisibleRows(Tick::Clear);
}

void TF_PesquisaGlobal7Report::b_InverterSelecaoClick()
{
    tickVisibleRows(Tick::Invert);
}

void TF_PesquisaGlobal7Report::Word_SearchChange(const QString &text)
{
    ui->B_Localiza->setEnabled(!text.isEmpty());
}

void TF_PesquisaGlobal7Report::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // setChecked on chkAtivos emits toggled, and so runs a check box search, only when the box was
    // unchecked; the search below runs on every show, with m_showing set so that a single row does
    // not close the dialog at once.
    vAtualizandoCheck = false;
    ui->chkAtivos->setChecked(true); // a change runs the search (chkAtivosClick)
    ui->chkInativos->setChecked(false);
    ui->Word_Search->setFocus();
    ui->Word_Search->selectAll();
    FlagScope showing(m_showing);
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::done(int result)
{
    // FormCloseQuery: every way out but OK resets the request; closing is never refused.
    if (result != QDialog::Accepted)
        LimparParametros();
    QDialog::done(result);
}

void TF_PesquisaGlobal7Report::keyPressEvent(QKeyEvent *event)
{
    if (!confirmOrCancelOnKey(*this, event))
        QDialog::keyPressEvent(event);
}

bool TF_PesquisaGlobal7Report::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the search text is taken here, before keyPressEvent could treat it as OK.
    return searchOnEnter(*this, m_controls, watched, event) || QDialog::eventFilter(watched, event);
}

} // namespace lookup
