/*
 * Copies an open Query's columns and rows into a ResultTable, converting the values of the named
 * date-time columns with toDateTime.
 */
#include "data/resulttable.h"

#include "data/field.h"
#include "data/query.h"

#include <utility>

namespace data {

ResultTable ResultTable::of(const Query &query, const QSet<QString> &dateTimeFields)
{
    ResultTable table;
    if (!query.isOpen())
        return table;
    QList<int> dateTimeColumns;
    for (const Column &column : query.columns()) {
        // Each column name is upper-cased before the lookup, so dateTimeFields must hold
        // upper-case names. The index is taken before appending, so it equals the column's
        // position.
        if (dateTimeFields.contains(column.name.toUpper()))
            dateTimeColumns.append(int(table.fields.size()));
        table.fields.append(column.name);
    }
    table.rows.reserve(query.rowCount());
    for (int row = 0; row < query.rowCount(); ++row) {
        QVariantList values = query.row(row);
        for (const int column : std::as_const(dateTimeColumns))
            if (!values.at(column).isNull())
                values[column] = toDateTime(values.at(column));
        table.rows.append(std::move(values));
    }
    return table;
}

} // namespace data
