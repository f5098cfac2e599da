/*
 * Implements the single-value lookup dialog. Open hands the caller's statement to a LookupSearch
 * that fills a ResultTableModel shown in the grid, shows or hides the search panel, runs the
 * dialog modally and reads one field of the current row. Searches and title clicks end in reopen,
 * which reruns the statement, then hides ROWID columns, sizes the columns and puts the cursor on
 * the first row. Buttons, menu actions and keys all funnel into B_OKClick, B_CancelaClick and
 * B_LocalizaClick, so each behaviour lives in one place.
 */
#include "lookup/tf_pesquisaglobal7.h"
#include "ui_tf_pesquisaglobal7.h"

#include "lookup/gridrows.h"
#include "lookup/messagereporter.h"
#include "lookup/resulttablemodel.h"
#include "controls/windowlanguage.h"
#include "data/productlanguage.h"

#include <QHeaderView>

namespace lookup {

namespace {

// Compared without regard to case, so a column named rowid or RowId is also hidden and left out of
// the field list.
bool isRowId(const QString &name)
{
    return name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

} // namespace

TF_PesquisaGlobal7::TF_PesquisaGlobal7(data::Connection &connection, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TF_PesquisaGlobal7>())
    , m_cdsMain(new ResultTableModel(this))
    , m_search(connection, *m_cdsMain)
{
    ui->setupUi(this);
    controls::setWindowLanguage(this, data::productLocale()); // whatever the host's
    m_controls = SearchControls::of(*ui, ui->DBGrid1);
    m_cdsMain->setObjectName(QStringLiteral("cdsMain"));
    ui->DBGrid1->setModel(m_cdsMain);
    ui->DBGrid1->horizontalHeader()->setSectionsClickable(true);
    ui->DBGrid1->verticalHeader()->hide();
    GridRows::fitToText(*ui->DBGrid1);
    // m_controls must be filled before this call, because the connects read its pointers.
    setUpSearchControls(this, m_controls);

    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TF_PesquisaGlobal7::DBGrid1DblClick);
    connect(ui->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TF_PesquisaGlobal7::DBGrid1TitleClick);
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7() = default;

QVariant TF_PesquisaGlobal7::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                 const QString &OrderField)
{
    m_search.start(SQL);
    m_search.statement().setOrdering(OrderField.trimmed());
    // Runs before the column list is filled, because the field names come from the opened result.
    reopen();

    if (Style == pgWordSearch) {
        ui->B_Localiza->show();
        ui->Panel1->show();
        ui->Pesquisar1->setEnabled(true);
        const QStringList names = m_cdsMain->fieldNames();
        ui->ComboBox1->clear();
        ui->ComboBox1->addItems(names);
        // DefaultField is 1-based over all result columns. With fields ID, ROWID, NAME and
        // DefaultField 3, preselected is 2; once ROWID at 1 is removed it drops to 1, still NAME.
        // A default on ROWID itself, or out of range, leaves no column chosen.
        int preselected = DefaultField >= 1 && DefaultField <= names.size() ? DefaultField - 1 : -1;
        int rowIdEntry = -1;
        // Scans from the end and stops at the first hit, so only one ROWID-named entry is removed,
        // the last one.
        for (int i = names.size() - 1; i >= 0 && rowIdEntry < 0; --i) {
            if (isRowId(names.at(i)))
                rowIdEntry = i;
        }
        if (rowIdEntry >= 0) {
            ui->ComboBox1->removeItem(rowIdEntry);
            if (preselected == rowIdEntry)
                preselected = -1;
            else if (preselected > rowIdEntry)
                --preselected;
        }
        ui->ComboBox1->setCurrentIndex(preselected);
        ui->ComboBox2->setCurrentIndex(DefaultOperator >= 1 && DefaultOperator <= ui->ComboBox2->count() ? DefaultOperator - 1 : -1);
        m_tag = 1;
    } else {
        ui->B_Localiza->hide();
        ui->Panel1->hide();
        ui->Pesquisar1->setEnabled(false);
        m_tag = 0;
    }

    QVariant result;
    if (exec() == QDialog::Accepted) {
        const QModelIndex current = ui->DBGrid1->currentIndex();
        // With no current cell the first row is used, and with no rows the record is -1;
        // ResultField is turned from 1-based to 0-based here.
        const int record = current.isValid() ? current.row() : (m_cdsMain->recordCount() > 0 ? 0 : -1);
        const QVariant value = m_cdsMain->fieldValue(record, ResultField - 1);
        if (!value.isNull())
            result = value;
    }
    // Closed whether the dialog was accepted or not, so no result stays open between calls.
    m_cdsMain->close();
    return result;
}

void TF_PesquisaGlobal7::reopen()
{
    m_search.reopen();
    cdsMainAfterOpen();
}

void TF_PesquisaGlobal7::cdsMainAfterOpen()
{
    const QStringList names = m_cdsMain->fieldNames();
    int firstShown = -1;
    for (int c = 0; c < names.size(); ++c) {
        const bool hidden = isRowId(names.at(c));
        ui->DBGrid1->setColumnHidden(c, hidden);
        if (!hidden && firstShown < 0)
            firstShown = c;
    }
    // Each column as wide as its title and rows; the last one takes what is left of
    // the grid's width.
    ui->DBGrid1->resizeColumnsToContents();
    // The cursor goes to the first column not hidden; qMax falls back to column 0 when every
    // column is a ROWID column.
    if (m_cdsMain->recordCount() > 0)
        ui->DBGrid1->setCurrentIndex(m_cdsMain->index(0, qMax(firstShown, 0)));
}

TF_PesquisaGlobal7::SearchOutcome TF_PesquisaGlobal7::runSearch()
{
    // Errors from building the condition and from rerunning the statement are caught together: the
    // grid is emptied, the error is shown and the dialog stays open.
    try {
        m_search.setCondition(m_controls);
        reopen();
    } catch (const std::exception &error) {
        m_cdsMain->close();
        reportError(this, error);
        return SearchOutcome::Failed;
    }
    const int rows = m_cdsMain->recordCount();
    // A search that narrows the list to one row accepts at once; cdsMainAfterOpen has already made
    // that row current, so Open returns its value.
    if (rows == 1) {
        B_OKClick();
        return SearchOutcome::Confirmed;
    }
    return rows == 0 ? SearchOutcome::None : SearchOutcome::Several;
}

void TF_PesquisaGlobal7::B_OKClick()
{
    accept();
}

void TF_PesquisaGlobal7::B_CancelaClick()
{
    reject();
}

void TF_PesquisaGlobal7::B_LocalizaClick()
{
    runSearch();
}

void TF_PesquisaGlobal7::OK1Click()
{
    B_OKClick();
}

void TF_PesquisaGlobal7::Cancela1Click()
{
    B_CancelaClick();
}

void TF_PesquisaGlobal7::Pesquisar1Click()
{
    B_LocalizaClick();
}

void TF_PesquisaGlobal7::Localizar1Click()
{
    // A search that lists several rows ends the action there, as it does for every
    // caller of the search; only an empty result moves on to the grid.
    if (runSearch() == SearchOutcome::None)
        ui->DBGrid1->setFocus();
}

void TF_PesquisaGlobal7::DBGrid1DblClick()
{
    B_OKClick();
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(int column)
{
    const int field = m_cdsMain->fieldOfColumn(column);
    if (field == ResultTableModel::NoField)
        return;
    try {
        // Sorting is done by the statement: its ordering is replaced and the statement rerun,
        // unlike the report dialog, which sorts in the grid.
        m_search.statement().setOrdering(m_cdsMain->fields().at(field).name);
        reopen();
    } catch (const std::exception &error) {
        m_cdsMain->close();
        reportError(this, error);
    }
}

void TF_PesquisaGlobal7::Word_SearchChange(const QString &text)
{
    // Only the button follows the text; the F3 action and Enter in the search text still search
    // when the text is empty.
    ui->B_Localiza->setEnabled(!text.isEmpty());
}

void TF_PesquisaGlobal7::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring a minimised window;
    // focus is set only when the program shows the dialog.
    if (event->spontaneous())
        return;
    if (m_tag == 1) {
        ui->Word_Search->setFocus();
        ui->Word_Search->selectAll();
    } else {
        ui->DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal7::keyPressEvent(QKeyEvent *event)
{
    if (!confirmOrCancelOnKey(*this, event))
        QDialog::keyPressEvent(event);
}

bool TF_PesquisaGlobal7::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the search text is taken here, before keyPressEvent could treat it as OK.
    return searchOnEnter(*this, m_controls, watched, event) || QDialog::eventFilter(watched, event);
}

} // namespace lookup
