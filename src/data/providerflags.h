#pragma once

#include <QFlags>

namespace data {

// How a result field takes part in generated statements.
enum class ProviderFlag {
    InUpdate = 0x1, // written by generated insert and update statements
    InWhere = 0x2,  // compared in the row-locating condition of generated update and delete
    InKey = 0x4,    // part of the row's key
    Hidden = 0x8,
};
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

} // namespace data
