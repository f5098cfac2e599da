#pragma once

#include "lookup/pgstyle.h"
#include "lookup/searchcondition.h"
#include "lookup/workingstatement.h"

#include <QDialog>
#include <QVariant>

#include <memory>

class QMenu;

namespace data {
class Connection;
class Query;
} // namespace data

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
    // Binds to data::Global_Library's DBXConnection, which must exist.
    explicit TF_PesquisaGlobal7(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal7() override;

    // Shows the rows of SQL and returns column ResultField (1-based, ROWID counted) of the
    // confirmed row, or a null value on cancel or for an empty list. Errors of the
    // statement reach the caller before the dialog shows.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);

    // 1 while the dialog runs with the search controls, 0 without.
    int Tag() const { return m_tag; }

    // What the dialog holds, for its callers' diagnostics and for tests.
    QStringList workingStatement() const;
    QString boundSearchValue() const { return m_boundSearchValue; }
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
    CaseMode caseMode() const;
    void buildMenus();

    std::unique_ptr<Ui::TF_PesquisaGlobal7> ui;
    data::Connection &m_connection;
    std::unique_ptr<data::Query> m_query;
    ResultTableModel *m_cdsMain; // child
    QMenu *m_popupMenu1;         // child
    QMenu *m_popupMenu2;         // child
    WorkingStatement m_statement;
    QString m_boundSearchValue;
    int m_tag = 0;
};

} // namespace lookup
