#pragma once

#include "data/owntexts.h"

namespace startup {

// The context of the start-up's texts (the settings files).
// Messages::tr("...") marks a text for translation (see i18n/) and gives it in the
// product's language.
class Messages
{
    R01_DECLARE_TR_FUNCTIONS(startup::Messages)
};

} // namespace startup
