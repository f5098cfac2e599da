#pragma once

#include "data/owntexts.h"

namespace cli {

// The context of r01's own texts: Messages::tr("...") marks a text for translation
// (see i18n/) and gives it in the product's language.
class Messages
{
    R01_DECLARE_TR_FUNCTIONS(cli::Messages)
};

} // namespace cli
