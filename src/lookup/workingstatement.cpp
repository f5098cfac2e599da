/*
 * Builds the lookup dialog's SELECT from the caller's statement and three optional lines. reset()
 * starts each search over, and lines() puts the parts in a fixed order around the two markers.
 */
#include "lookup/workingstatement.h"

#include "lookup/searchcondition.h"

namespace lookup {

void WorkingStatement::reset(const QString &callerSql)
{
    m_callerSql = callerSql;
    m_condition.clear();
    m_ordering.clear();
    m_activity.clear();
}

void WorkingStatement::setOrdering(const QString &column)
{
    // An empty name clears any earlier ordering rather than leaving a bare ORDER BY.
    m_ordering = column.isEmpty() ? QString() : QStringLiteral("ORDER BY %1").arg(quotedIdentifier(column));
}

void WorkingStatement::setActivity(const QString &column, int value)
{
    m_activity = QStringLiteral("%1 = %2").arg(quotedIdentifier(column), QString::number(value));
}

QStringList WorkingStatement::lines() const
{
    // Wrapping the caller's statement as inline view T lets added tests name its result columns,
    // whatever joins it contains.
    QStringList lines{QStringLiteral("SELECT T.* FROM ("), m_callerSql, QStringLiteral(") T"), QLatin1String(WhereMarker)};
    if (!m_condition.isEmpty())
        lines << m_condition;
    lines << QLatin1String(OrderByMarker);
    // Without a search condition the activity test opens the WHERE clause itself.
    if (!m_activity.isEmpty())
        lines << (m_condition.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + m_activity;
    if (!m_ordering.isEmpty())
        lines << m_ordering;
    return lines;
}

} // namespace lookup
