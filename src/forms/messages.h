#pragma once

#include "data/owntexts.h"

namespace forms {

// The context of the forms' own texts (the status lines, the export and error boxes);
// the .ui files' captions are the product's own and are not translated.
// Messages::tr("...") marks a text for translation (see i18n/) and gives it in the
// product's language.
class Messages
{
    R01_DECLARE_TR_FUNCTIONS(forms::Messages)
};

} // namespace forms
