#pragma once

#include "engine/rowsource.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace data {
class Query;
}

namespace r01 {

// A report pipeline over a query's rows, read live: the report sees the query's rows
// as they are when a band prints, so reopening the query before a band is enough.
// Fields named as date-times are handed over as date-times whichever engine gave them
// (SQLite keeps them as text).
class QueryRowSource : public engine::RowSource
{
public:
    explicit QueryRowSource(const data::Query &query, QSet<QString> dateTimeFields = {});

    int rowCount() const override;
    QVariant value(int row, const QString &field) const override;

private:
    const data::Query &m_query;
    QSet<QString> m_dateTimeFields; // upper case
};

} // namespace r01
