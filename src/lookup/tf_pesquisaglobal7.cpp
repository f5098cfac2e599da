#include "lookup/tf_pesquisaglobal7.h"
#include "ui_tf_pesquisaglobal7.h"

#include "data/connection.h"
#include "data/query.h"
#include "lookup/mainconnection.h"
#include "lookup/messagereporter.h"
#include "lookup/resulttablemodel.h"
#include "lookup/waitcursor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace lookup {

namespace {

bool isRowId(const QString &name)
{
    return name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TF_PesquisaGlobal7::TF_PesquisaGlobal7(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TF_PesquisaGlobal7>())
    , m_connection(mainConnection())
    , m_query(std::make_unique<data::Query>(m_connection))
    , m_cdsMain(new ResultTableModel(this))
    , m_popupMenu1(new QMenu(this))
    , m_popupMenu2(new QMenu(this))
{
    ui->setupUi(this);
    m_cdsMain->setObjectName(QStringLiteral("cdsMain"));
    ui->B_Tabela->hide();
    ui->ComboBox2->addItems(searchOperators());
    ui->DBGrid1->setModel(m_cdsMain);
    ui->DBGrid1->horizontalHeader()->setSectionsClickable(true);
    ui->DBGrid1->verticalHeader()->hide();
    buildMenus();

    connect(ui->B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobal7::B_OKClick);
    connect(ui->B_Cancela, &QToolButton::clicked, this, &TF_PesquisaGlobal7::B_CancelaClick);
    connect(ui->B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal7::B_LocalizaClick);
    connect(ui->OK1, &QAction::triggered, this, &TF_PesquisaGlobal7::OK1Click);
    connect(ui->Cancela1, &QAction::triggered, this, &TF_PesquisaGlobal7::Cancela1Click);
    connect(ui->Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal7::Pesquisar1Click);
    connect(ui->Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal7::Localizar1Click);
    connect(ui->DBGrid1, &QTableView::doubleClicked, this, &TF_PesquisaGlobal7::DBGrid1DblClick);
    connect(ui->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TF_PesquisaGlobal7::DBGrid1TitleClick);
    connect(ui->Word_Search, &QLineEdit::textChanged, this, &TF_PesquisaGlobal7::Word_SearchChange);
    ui->Word_Search->installEventFilter(this);
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7() = default;

void TF_PesquisaGlobal7::buildMenus()
{
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_popupMenu1->addAction(ui->Pesquisar1);
    m_popupMenu1->addSeparator();
    m_popupMenu1->addAction(ui->OK1);
    m_popupMenu1->addAction(ui->Cancela1);
    m_popupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    m_popupMenu2->addAction(ui->Localizar1);
    // F3 acts anywhere in the dialog; Enter and Esc are handled as key presses, so the
    // entries that show them only display them (keyPressEvent, eventFilter).
    addAction(ui->Pesquisar1);

    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) { m_popupMenu1->popup(mapToGlobal(pos)); });
    connect(ui->DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popupMenu1->popup(ui->DBGrid1->viewport()->mapToGlobal(pos)); });
    connect(ui->Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popupMenu2->popup(ui->Word_Search->mapToGlobal(pos)); });
}

QStringList TF_PesquisaGlobal7::workingStatement() const
{
    return m_query->sqlLines();
}

CaseMode TF_PesquisaGlobal7::caseMode() const
{
    if (ui->RadioMaiuscula->isChecked())
        return CaseMode::Upper;
    if (ui->RadioMinuscula->isChecked())
        return CaseMode::Lower;
    return CaseMode::AsTyped;
}

QVariant TF_PesquisaGlobal7::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                 const QString &OrderField)
{
    m_cdsMain->close();
    m_statement.reset(SQL);
    m_statement.setOrdering(OrderField.trimmed());
    m_boundSearchValue.clear();
    reopen();

    if (Style == pgWordSearch) {
        ui->B_Localiza->show();
        ui->Panel1->show();
        ui->Pesquisar1->setEnabled(true);
        const QStringList names = m_cdsMain->fieldNames();
        ui->ComboBox1->clear();
        ui->ComboBox1->addItems(names);
        int preselected = DefaultField >= 1 && DefaultField <= names.size() ? DefaultField - 1 : -1;
        int rowIdEntry = -1;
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
        const int record = current.isValid() ? current.row() : (m_cdsMain->recordCount() > 0 ? 0 : -1);
        const QVariant value = m_cdsMain->fieldValue(record, ResultField - 1);
        if (!value.isNull())
            result = value;
    }
    m_cdsMain->close();
    return result;
}

void TF_PesquisaGlobal7::reopen()
{
    WaitCursor wait;
    m_cdsMain->close();
    m_query->setSql(m_statement.lines());
    m_query->clearParams();
    if (m_statement.hasCondition())
        m_query->setText(QLatin1String(SearchValueParam), m_boundSearchValue);
    m_query->open();
    m_cdsMain->load(*m_query);
    m_query->close(); // the rows live in cdsMain now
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
    if (m_cdsMain->recordCount() > 0)
        ui->DBGrid1->setCurrentIndex(m_cdsMain->index(0, qMax(firstShown, 0)));
}

TF_PesquisaGlobal7::SearchOutcome TF_PesquisaGlobal7::runSearch()
{
    try {
        QString column;
        data::FieldType columnType = data::FieldType::Unknown;
        if (ui->ComboBox1->currentIndex() >= 0) {
            column = ui->ComboBox1->currentText();
            const int field = m_cdsMain->fieldNames().indexOf(column);
            if (field >= 0)
                columnType = m_cdsMain->fields().at(field).type;
        }
        const SearchCondition condition = buildSearchCondition(m_connection.dialect(), column, columnType, caseMode(),
                                                               ui->ComboBox2->currentIndex() >= 0 ? ui->ComboBox2->currentText() : QString(),
                                                               ui->Word_Search->text());
        m_statement.setCondition(condition.line);
        m_boundSearchValue = condition.boundValue;
        reopen();
    } catch (const std::exception &error) {
        m_cdsMain->close();
        reportError(this, error);
        return SearchOutcome::Failed;
    }
    const int rows = m_cdsMain->recordCount();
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
        m_statement.setOrdering(m_cdsMain->fields().at(field).name);
        reopen();
    } catch (const std::exception &error) {
        m_cdsMain->close();
        reportError(this, error);
    }
}

void TF_PesquisaGlobal7::Word_SearchChange(const QString &text)
{
    ui->B_Localiza->setEnabled(!text.isEmpty());
}

void TF_PesquisaGlobal7::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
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
    if (isEnterKey(event)) {
        OK1Click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Cancela1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TF_PesquisaGlobal7::eventFilter(QObject *watched, QEvent *event)
{
    // Word_SearchKeyDown: Enter searches, and the key goes no further (not to OK).
    if (watched == ui->Word_Search && event->type() == QEvent::KeyPress && isEnterKey(static_cast<QKeyEvent *>(event))) {
        B_LocalizaClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lookup
