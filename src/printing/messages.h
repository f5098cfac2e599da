#pragma once

#include <QCoreApplication>

namespace printing {

// The context of the printer's and the print queue's texts: Messages::tr("...") marks a
// text for translation (see i18n/) and gives it in the product's language.
class Messages
{
    Q_DECLARE_TR_FUNCTIONS(printing::Messages)
};

} // namespace printing
