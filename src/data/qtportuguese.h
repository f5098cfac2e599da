#pragma once

#include <QLocale>

#include <memory>

class QTranslator;

namespace data {

// Qt's own texts and conventions in Brazilian Portuguese, whatever the machine's locale:
// the pt-BR translations of Qt (standard buttons, print and file dialogs) installed into
// the current application object, and pt-BR as the default locale (day and month names,
// first day of the week, number separators). The short date format of the regional
// settings is not touched. The destructor removes the translations and restores the
// default locale that was in force before.
class QtPortuguese
{
    Q_DISABLE_COPY(QtPortuguese)

public:
    // Needs a QCoreApplication; without one only the locale is set.
    QtPortuguese();
    ~QtPortuguese();

    // Whether Qt's translation catalogue was found and installed.
    bool translated() const { return m_installed; }

private:
    const QLocale m_previousLocale;
    std::unique_ptr<QTranslator> m_translator;
    bool m_installed = false;
};

} // namespace data
