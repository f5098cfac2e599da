#pragma once

#include "data/owntexts.h"

namespace r01 {

// The context of the R01 report's own error texts.
// Messages::tr("...") marks a text for translation (see i18n/) and gives it in the
// product's language.
class Messages
{
    R01_DECLARE_TR_FUNCTIONS(r01::Messages)
};

} // namespace r01
