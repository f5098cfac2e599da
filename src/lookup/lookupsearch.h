#pragma once

#include "lookup/workingstatement.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace data {
class Connection;
class Query;
} // namespace data

namespace lookup {

class ResultTableModel;
struct SearchControls;

// What stands behind a lookup dialog's grid: the working statement, the query that runs
// it on the session module's main connection, the search value bound to it, and the
// rows it gave (cdsMain, owned by the dialog).
class LookupSearch
{
public:
    // Runs on connection (the session module's main connection), which outlives it.
    LookupSearch(data::Connection &connection, ResultTableModel &rows);
    ~LookupSearch();
    LookupSearch(const LookupSearch &) = delete;
    LookupSearch &operator=(const LookupSearch &) = delete;

    WorkingStatement &statement() { return m_statement; }
    // The lines the query last ran, and the value it bound.
    QStringList workingStatement() const;
    QString boundSearchValue() const { return m_boundSearchValue; }

    // Starts over from a caller's statement: no rows, no condition, nothing bound.
    void start(const QString &callerSql);
    // The search condition the controls ask for, on a column of the rows held now.
    void setCondition(const SearchControls &controls);
    // Runs the working statement, under the hourglass, and keeps its rows.
    void reopen();

private:
    data::Connection &m_connection;
    std::unique_ptr<data::Query> m_query;
    ResultTableModel &m_rows;
    WorkingStatement m_statement;
    QString m_boundSearchValue;
};

} // namespace lookup
