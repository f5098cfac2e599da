#pragma once

#include <QCoreApplication>

namespace engine {

// The context of the report engine's texts.
// Messages::tr("...") marks a text for translation (see i18n/) and gives it in the
// product's language.
class Messages
{
    Q_DECLARE_TR_FUNCTIONS(engine::Messages)
};

} // namespace engine
