#pragma once

#include "lookup/lookupsearch.h"
#include "lookup/searchcontrols.h"
#include "lookup/tparametrospesquisa.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>

class QSortFilterProxyModel;

namespace Ui {
class TF_PesquisaGlobal7Report;
}

namespace lookup {

class ResultTableModel;

// The suite's search dialog for report parameter screens: lists the rows of the
// statement in parametrosPesquisa, searches them like TF_PesquisaGlobal7, filters them
// on an activity column, lets the user tick several rows and returns the chosen values
// as texts. Runs on the session module's main connection.
class TF_PesquisaGlobal7Report : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(TF_PesquisaGlobal7Report)

public:
    // The grid's column slots: the check box, nine data columns, the activity column.
    static constexpr int CheckSlot = 0;
    static constexpr int LastDataSlot = 9;
    static constexpr int ActivitySlot = 10;
    static constexpr int SlotCount = 11;

    // Runs on connection (the session module's main connection), which outlives it.
    explicit TF_PesquisaGlobal7Report(data::Connection &connection, QWidget *parent = nullptr);
    ~TF_PesquisaGlobal7Report() override;

    TParametrosPesquisa parametrosPesquisa;
    // 0-based position, among the data columns (SEL not counted), of the returned column.
    int ResultField = 0;

    // Shows the dialog for parametrosPesquisa. OK gives the chosen values as texts (a
    // null as the empty text); cancel, or a statement that cannot be listed, gives no
    // list. parametrosPesquisa is back at its reset values afterwards.
    std::optional<QStringList> Open();

    int Tag() const { return m_tag; }

    // What the dialog holds, for its callers' diagnostics and for tests.
    QStringList workingStatement() const { return m_search.workingStatement(); }
    QString boundSearchValue() const { return m_search.boundSearchValue(); }
    ResultTableModel *dataset() const { return m_cdsMain; }
    // The rows as the grid shows them, after its own sorting and filtering.
    QSortFilterProxyModel *gridRows() const { return m_gridRows; }
    // The grid's own filter: only rows whose grid column holds the text; an empty text
    // shows every row. The statement does not change.
    void filterGrid(int column, const QString &text);

public Q_SLOTS:
    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void OK1Click();
    void Cancela1Click();
    void Pesquisar1Click();
    void Localizar1Click();
    void chkAtivosClick();
    void chkInativosClick();
    void cxGrid1DBTableView1DblClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void Word_SearchChange(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    enum class SearchOutcome { Confirmed, Several, None, Stopped, Failed };
    enum class Tick { Set, Clear, Invert };

    void LimparParametros();
    void MontarSQL();
    // The steps of Open(): the panels and the grid's order and filter for the parameters
    // (gives the activity column's name, empty for none); the result's fields bound to
    // the grid's slots (gives the activity field, -1 for none); the columns shown and
    // the search's field list; the search's default field and operator.
    QString prepareView(bool multiple);
    int bindColumns(bool multiple, const QString &activityName);
    void showColumns(bool multiple, int activityEntry);
    void chooseDefaults();
    SearchOutcome runSearch();
    void runSearchForCheckBox();
    void reopen();
    void makeFirstRecordCurrent();
    int currentRecord() const;
    void tickVisibleRows(Tick tick);
    QStringList answer() const;
    bool activityShown() const;

    std::unique_ptr<Ui::TF_PesquisaGlobal7Report> ui;
    ResultTableModel *m_cdsMain;           // child
    QSortFilterProxyModel *m_gridRows;     // child
    LookupSearch m_search;
    SearchControls m_controls;
    QString m_activityColumn;              // the activity column as the result names it
    int m_selectionField = -1;             // the SEL column of the result, -1 for none
    int m_tag = 0;
    bool vAtualizandoCheck = false;
    bool m_showing = false;                // the search of the dialog's appearance runs
};

} // namespace lookup
