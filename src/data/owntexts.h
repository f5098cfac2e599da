#pragma once

#include <QCoreApplication>
#include <QString>

namespace data {

// Our own texts, looked up in our own catalogue through a translator of our own (the
// compiled i18n/r01_pt_BR.ts built into the program), before the application object's
// translators. So the data layer's, the host database's and the plug-in's messages come in
// the product's language in every process: a host without Qt, where no application object
// exists to translate through, included; and nothing needs to be installed into a host's
// application object for them.
QString ownText(const char *context, const char *sourceText, const char *disambiguation, int n);

} // namespace data

// Q_DECLARE_TR_FUNCTIONS with our own catalogue first (lupdate reads it as that macro:
// cmake/R01Translations.cmake).
#define R01_DECLARE_TR_FUNCTIONS(context)                                                                \
public:                                                                                                  \
    static inline QString tr(const char *sourceText, const char *disambiguation = nullptr, int n = -1)   \
    {                                                                                                    \
        return data::ownText(#context, sourceText, disambiguation, n);                                   \
    }                                                                                                    \
                                                                                                         \
private:
