#pragma once

#include "data/owntexts.h"

namespace data {

// The context of the data layer's texts (connection, statement and
// settings errors).
// Messages::tr("...") marks a text for translation (see i18n/) and gives it in the
// product's language.
class Messages
{
    R01_DECLARE_TR_FUNCTIONS(data::Messages)
};

} // namespace data
