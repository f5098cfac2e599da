#pragma once

#include <QString>
#include <QStringList>

namespace lookup {

// The statement a lookup dialog runs, as ordered lines: an inline view T over the
// caller's statement, the WHERE marker, at most one search condition line, the
// ORDER BY marker, then at most one activity line and at most one ordering line. The
// caller's statement runs as given; only the lines after it change.
class WorkingStatement
{
public:
    static constexpr const char *WhereMarker = "/* Clausula WHERE */";
    static constexpr const char *OrderByMarker = "/* Clausula ORDER BY */";

    // Starts over from a caller's statement: no condition, no ordering, no activity line.
    void reset(const QString &callerSql);

    void setCondition(const QString &line) { m_condition = line; }
    void clearCondition() { m_condition.clear(); }
    bool hasCondition() const { return !m_condition.isEmpty(); }

    // Orders by one column of the result, ascending; an empty name orders nothing.
    void setOrdering(const QString &column);
    // Keeps the rows whose activity column holds the value (joined to the condition).
    void setActivity(const QString &column, int value);
    void clearActivity() { m_activity.clear(); }

    QString callerSql() const { return m_callerSql; }
    QStringList lines() const;

private:
    QString m_callerSql;
    QString m_condition;
    QString m_ordering;
    QString m_activity;
};

} // namespace lookup
