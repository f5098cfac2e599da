#pragma once

#include <QString>
#include <QVariant>

namespace engine {

// The rows a report or a nested report prints. Field names are matched without regard
// to letter case; an unknown field or a null value reads as a null QVariant.
class RowSource
{
public:
    virtual ~RowSource() = default;

    virtual int rowCount() const = 0;
    virtual QVariant value(int row, const QString &field) const = 0;
};

} // namespace engine
