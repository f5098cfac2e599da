#include "controls/windowlanguage.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <map>
#include <memory>

namespace controls {

namespace {

// Qt's catalogue of a locale ("qt" gathers every module's texts), loaded once. The
// catalogues end with the library, so a host that unloads the plug-in gets them back.
const QTranslator &qtCatalogue(const QLocale &locale)
{
    static std::map<QString, std::unique_ptr<QTranslator>> catalogues;
    std::unique_ptr<QTranslator> &catalogue = catalogues[locale.name()];
    if (!catalogue) {
        catalogue = std::make_unique<QTranslator>();
        if (!catalogue->load(locale, QStringLiteral("qt"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            qWarning("Qt's catalogue for %s cannot be read", qPrintable(locale.name()));
    }
    return *catalogue;
}

// A standard button's caption as Qt writes it before translation (its platform theme's
// texts), for the buttons our windows use.
const char *sourceCaption(QDialogButtonBox::StandardButton button)
{
    switch (button) {
    case QDialogButtonBox::Ok:
        return "OK";
    case QDialogButtonBox::Cancel:
        return "Cancel";
    case QDialogButtonBox::Close:
        return "Close";
    case QDialogButtonBox::Yes:
        return "&Yes";
    case QDialogButtonBox::No:
        return "&No";
    case QDialogButtonBox::Save:
        return "Save";
    case QDialogButtonBox::Open:
        return "Open";
    case QDialogButtonBox::Apply:
        return "Apply";
    case QDialogButtonBox::Help:
        return "Help";
    default:
        return nullptr;
    }
}

} // namespace

void setWindowLanguage(QWidget *window, const QLocale &locale)
{
    window->setLocale(locale);
    const QTranslator &qt = qtCatalogue(locale);
    for (const QDialogButtonBox *buttons : window->findChildren<QDialogButtonBox *>()) {
        for (QAbstractButton *button : buttons->buttons()) {
            const char *source = sourceCaption(buttons->standardButton(button));
            if (!source)
                continue;
            const QString caption = qt.translate("QPlatformTheme", source);
            if (!caption.isEmpty())
                button->setText(caption);
        }
    }
}

} // namespace controls
