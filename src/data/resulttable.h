#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace data {

class Query;

// A query's result copied out as plain values: the column names and one value list
// per row, in the column order. Columns named as date-times are handed over as
// date-times whichever engine gave them (SQLite keeps them as text). A closed query
// gives no columns and no rows.
struct ResultTable
{
    QStringList fields;
    QList<QVariantList> rows;

    static ResultTable of(const Query &query, const QSet<QString> &dateTimeFields = {});
};

} // namespace data
