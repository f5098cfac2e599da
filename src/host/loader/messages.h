#pragma once

#include "data/owntexts.h"

namespace host {

// The context of the host program's texts (its options, its start-up failures) and of
// the loader's.
// Messages::tr("...") marks a text for translation (see i18n/) and gives it in the
// product's language.
class Messages
{
    R01_DECLARE_TR_FUNCTIONS(host::Messages)
};

} // namespace host
