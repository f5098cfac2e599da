/*
 * Ties one working statement to one query and to the result model. start() resets the statement
 * and empties the rows; setCondition() puts in the WHERE line and keeps the value to bind;
 * reopen() runs the statement, copies every row into the model and closes the query. The query is
 * created once and reused for every run.
 */
#include "lookup/lookupsearch.h"

#include "data/connection.h"
#include "data/query.h"
#include "lookup/resulttablemodel.h"
#include "lookup/searchcondition.h"
#include "lookup/searchcontrols.h"
#include "lookup/waitcursor.h"

namespace lookup {

LookupSearch::LookupSearch(data::Connection &connection, ResultTableModel &rows)
    : m_connection(connection)
    , m_query(std::make_unique<data::Query>(m_connection))
    , m_rows(rows)
{
}

LookupSearch::~LookupSearch() = default;

QStringList LookupSearch::workingStatement() const
{
    return m_query->sqlLines();
}

void LookupSearch::start(const QString &callerSql)
{
    // The grid holds nothing from the previous statement once a new caller statement takes its
    // place.
    m_rows.close();
    m_statement.reset(callerSql);
    m_boundSearchValue.clear();
}

void LookupSearch::setCondition(const SearchControls &controls)
{
    const QString column = controls.column();
    // The column's type comes from the fields of the rows held now. A name not among them gives
    // Unknown, which buildSearchCondition compares as text.
    const int field = m_rows.fieldNames().indexOf(column);
    const data::FieldType columnType = field >= 0 ? m_rows.fields().at(field).type : data::FieldType::Unknown;
    const SearchCondition condition = buildSearchCondition(m_connection.dialect(), column, columnType, controls.caseMode(),
                                                           controls.operatorName(), controls.searchText->text());
    m_statement.setCondition(condition.line);
    m_boundSearchValue = condition.boundValue;
}

void LookupSearch::reopen()
{
    WaitCursor wait;
    m_rows.close();
    m_query->setSql(m_statement.lines());
    // Parameters of the previous run are dropped. The value is bound only when there is a
    // condition, because only the condition line names :valor_pesquisa.
    m_query->clearParams();
    if (m_statement.hasCondition())
        m_query->setText(QLatin1String(SearchValueParam), m_boundSearchValue);
    m_query->open();
    m_rows.load(*m_query);
    m_query->close(); // the rows live in cdsMain now
}

} // namespace lookup
