#pragma once

#include "lookup/lookupsearch.h"
#include "lookup/pgstyle.h"
#include "lookup/searchcontrols.h"

#include <QDialog>
#include <QVariant>

#include <memory>

namespace Ui {
class TF_PesquisaGlobal7;
}

namespace lookup {

class ResultTableModel;

// The suite's search dialog: lists the rows of a caller's SELECT statement, narrows
// them with a search on one column, re-sorts them by a column title and returns one
// column of the row the user confirms. Runs on the session module's main connection.
class TF_PesquisaGlobal7 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(TF_PesquisaGlobal7)

public:
    // Runs on connection (the session module's main connection), which outlives it.
    explicit TF_PesquisaGlobal7(data::Connection &connection, QWidget *parent = nullptr);
    ~TF_PesquisaGlobal7() override;

    // Shows the rows of SQL and returns column ResultField (1-based, ROWID counted) of the
    // confirmed row, or a null value on cancel or for an empty list. Errors of the
    // statement reach the caller before the dialog shows.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);

    // 1 while the dialog runs with the search controls, 0 without.
    int Tag() const { return m_tag; }

    // What the dialog holds, for its callers' diagnostics and for tests.
    QStringList workingStatement() const { return m_search.workingStatement(); }
    QString boundSearchValue() const { return m_search.boundSearchValue(); }
    ResultTableModel *dataset() const { return m_cdsMain; }

public Q_SLOTS:
    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void OK1Click();
    void Cancela1Click();
    void Pesquisar1Click();
    void Localizar1Click();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int column);
    void Word_SearchChange(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class SearchOutcome { Confirmed, Several, None, Failed };

    SearchOutcome runSearch();
    void reopen();
    void cdsMainAfterOpen();

    std::unique_ptr<Ui::TF_PesquisaGlobal7> ui;
    ResultTableModel *m_cdsMain; // child
    LookupSearch m_search;
    SearchControls m_controls;
    int m_tag = 0;
};

} // namespace lookup
