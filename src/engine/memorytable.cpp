/*
 * Keeps a table's rows in memory behind RowSource. Fields are looked up by name without regard to
 * case, through a map from each upper-cased name to its column.
 */
#include "engine/memorytable.h"

#include "engine/engineerror.h"
#include "engine/messages.h"

#include <utility>

namespace engine {

MemoryTable::MemoryTable(const QStringList &fields)
{
    setFields(fields);
}

MemoryTable::MemoryTable(const QStringList &fields, QList<QVariantList> rows)
{
    setFields(fields);
    // Every row is checked before any is stored, so a bad row throws and leaves the table with its
    // fields and no rows.
    for (const QVariantList &row : std::as_const(rows))
        if (row.size() != m_fields.size())
            throw EngineError(Messages::tr("A row of %1 values was given to a table of %2 fields")
                                  .arg(row.size())
                                  .arg(m_fields.size()));
    m_rows = std::move(rows);
}

void MemoryTable::setFields(const QStringList &fields)
{
    m_fields = fields;
    m_indexByUpperName.clear();
    // If two names differ only in case, the later column wins the lookup.
    for (int i = 0; i < fields.size(); ++i)
        m_indexByUpperName.insert(fields.at(i).toUpper(), i);
    // New fields discard all rows, since old rows would not match the new column count.
    m_rows.clear();
}

void MemoryTable::appendRow(const QVariantList &values)
{
    if (values.size() != m_fields.size())
        throw EngineError(Messages::tr("A row of %1 values was given to a table of %2 fields")
                              .arg(values.size())
                              .arg(m_fields.size()));
    m_rows.append(values);
}

QVariant MemoryTable::value(int row, const QString &field) const
{
    // An out-of-range row or an unknown field gives an invalid QVariant instead of throwing.
    if (row < 0 || row >= m_rows.size())
        return {};
    const auto found = m_indexByUpperName.constFind(field.toUpper());
    if (found == m_indexByUpperName.constEnd())
        return {};
    return m_rows.at(row).at(found.value());
}

} // namespace engine
