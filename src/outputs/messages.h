#pragma once

#include <QCoreApplication>

namespace outputs {

// The context of the output files' and the printer's texts.
// Messages::tr("...") marks a text for translation (see i18n/) and gives it in the
// product's language.
class Messages
{
    Q_DECLARE_TR_FUNCTIONS(outputs::Messages)
};

} // namespace outputs
