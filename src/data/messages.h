#pragma once

#include <QCoreApplication>

namespace data {

// The context of the data layer's texts (connection, statement and
// settings errors).
// Messages::tr("...") marks a text for translation (see i18n/) and gives it in the
// product's language.
class Messages
{
    Q_DECLARE_TR_FUNCTIONS(data::Messages)
};

} // namespace data
