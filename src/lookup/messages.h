#pragma once

#include "data/owntexts.h"

namespace lookup {

// The context of the lookup dialogs' texts.
// Messages::tr("...") marks a text for translation (see i18n/) and gives it in the
// product's language.
class Messages
{
    R01_DECLARE_TR_FUNCTIONS(lookup::Messages)
};

} // namespace lookup
