#pragma once

#include <QStringList>

namespace data {

// The SQL dialect a connection speaks; every statement carries one text per dialect.
enum class Dialect { Sqlite, Postgres };

// One statement written once for each dialect, as ordered lines.
struct DialectText
{
    QStringList sqlite;
    QStringList postgres;

    const QStringList &forDialect(Dialect dialect) const
    {
        return dialect == Dialect::Postgres ? postgres : sqlite;
    }
};

} // namespace data
