#pragma once

#include <QString>
#include <QStringList>

namespace data {

// A statement text with its ":name" parameters replaced by positional "?" markers.
// names lists, for each marker in order, the parameter's name in upper case, so a
// name written in several letter cases, or several times, maps to one value.
struct PositionalStatement
{
    QString text;
    QStringList names;
};

// Finds ":name" markers outside quoted texts, quoted identifiers and comments.
// "::" (a PostgreSQL cast) and ":=" are not markers.
PositionalStatement toPositional(const QString &sql);

} // namespace data
