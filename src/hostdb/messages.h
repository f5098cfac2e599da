#pragma once

#include "data/owntexts.h"

namespace hostdb {

// The context of the host database's texts (the SQLite session, the
// installer and the demo data).
// Messages::tr("...") marks a text for translation (see i18n/) and gives it in the
// product's language.
class Messages
{
    R01_DECLARE_TR_FUNCTIONS(hostdb::Messages)
};

} // namespace hostdb
