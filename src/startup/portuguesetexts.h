#pragma once

#include "data/productlanguage.h"

#include <QLocale>

#include <memory>

class QTranslator;

namespace startup {

// The product in Brazilian Portuguese, whatever the machine's locale:
// - our own texts (messages, the command line's help, errors and progress), written in
//   English in the sources and translated in i18n/r01_pt_BR.ts, whose compiled catalogue
//   is built into the program;
// - Qt's own texts (standard buttons, print and file dialogs), from Qt's pt-BR catalogue;
// - pt-BR as the default locale (day and month names, first day of the week, number
//   separators). The short date format of the regional settings is not touched.
// Both catalogues go into the current application object; the destructor removes them and
// restores the default locale that was in force before.
// Inside a host's own application object (the plug-in in a Qt host) only our catalogue
// goes in, which holds our texts alone, so none of the host's texts, Qt's own texts and
// conventions, or its default locale change; our windows take the product's locale as
// their own (QWidget::setLocale).
class PortugueseTexts
{
    Q_DISABLE_COPY(PortugueseTexts)

public:
    // The language of the product; another one is another catalogue beside this one.
    static constexpr const char *Language = data::ProductLanguage;

    enum class Scope {
        Process,   // a program of ours, or a library in a process with no Qt but ours
        OursInHost // a library in a host's application object: our catalogue only
    };

    // Needs a QCoreApplication; without one only the locale is set (Process scope).
    explicit PortugueseTexts(Scope scope = Scope::Process);
    ~PortugueseTexts();

    // Whether our own catalogue was installed (it is built in, so only a missing
    // application object keeps it out).
    bool ownTextsTranslated() const { return m_ownInstalled; }

    static QLocale productLocale() { return QLocale(QString::fromLatin1(Language)); }

private:
    const QLocale m_previousLocale;
    const Scope m_scope;
    std::unique_ptr<QTranslator> m_qtTexts;
    std::unique_ptr<QTranslator> m_ownTexts;
    bool m_qtInstalled = false;
    bool m_ownInstalled = false;
};

} // namespace startup
