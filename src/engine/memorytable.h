#pragma once

#include "engine/rowsource.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

namespace engine {

// Rows held in memory: a list of field names and one value list per row.
class MemoryTable : public RowSource
{
public:
    MemoryTable() = default;
    explicit MemoryTable(const QStringList &fields);
    // A table of those fields and rows; throws EngineError when a row's number of
    // values differs from the number of fields.
    MemoryTable(const QStringList &fields, QList<QVariantList> rows);

    void setFields(const QStringList &fields);
    QStringList fields() const { return m_fields; }

    // Appends a row; the values follow the order of fields(). Throws EngineError when
    // the number of values differs from the number of fields.
    void appendRow(const QVariantList &values);
    void clear() { m_rows.clear(); }

    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString &field) const override;

private:
    QStringList m_fields;
    QHash<QString, int> m_indexByUpperName;
    QList<QVariantList> m_rows;
};

} // namespace engine
