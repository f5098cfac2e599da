#include "data/hostroutines.h"

namespace data {

QString qualified(Dialect dialect, const QString &schema, const QString &name)
{
    return dialect == Dialect::Postgres ? schema + QLatin1Char('.') + name : schema + QStringLiteral("__") + name;
}

DialectText routineCall(const QString &schema, const QString &name, const QString &arguments)
{
    auto call = [&](Dialect d) {
        return QStringList{QStringLiteral("select %1(%2)").arg(qualified(d, schema, name), arguments)};
    };
    return DialectText{call(Dialect::Sqlite), call(Dialect::Postgres)};
}

} // namespace data
