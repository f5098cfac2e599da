/*
 * Serves a query's current rows to the report engine cell by cell, turning the named date-time
 * fields into date-times.
 */
#include "reports/r01/queryrowsource.h"

#include "data/field.h"
#include "data/query.h"

namespace r01 {

QueryRowSource::QueryRowSource(const data::Query &query, QSet<QString> dateTimeFields)
    : m_query(query)
{
    // Names are stored in upper case and looked up in upper case in value(), so field names match
    // whatever their case.
    for (const QString &name : dateTimeFields)
        m_dateTimeFields.insert(name.toUpper());
}

int QueryRowSource::rowCount() const
{
    return m_query.isOpen() ? m_query.rowCount() : 0;
}

QVariant QueryRowSource::value(int row, const QString &field) const
{
    // A closed query, a row out of range or an unknown field gives a null QVariant instead of
    // failing.
    if (!m_query.isOpen() || row < 0 || row >= m_query.rowCount())
        return {};
    const int column = m_query.columnIndex(field);
    if (column < 0)
        return {};
    const QVariant value = m_query.value(row, column);
    if (!value.isNull() && m_dateTimeFields.contains(field.toUpper()))
        return data::toDateTime(value);
    return value;
}

} // namespace r01
