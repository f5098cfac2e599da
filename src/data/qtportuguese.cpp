/*
 * Switches Qt's default locale and translations to Brazilian Portuguese for this object's
 * lifetime.
 */
#include "data/qtportuguese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace data {

QtPortuguese::QtPortuguese()
    : m_translator(std::make_unique<QTranslator>())
{
    const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    // m_previousLocale is declared first, so it was default-constructed before this call and holds
    // the locale the destructor puts back.
    QLocale::setDefault(portuguese);
    // "qt" is the catalogue that gathers every Qt module's translations (qtbase first).
    if (QCoreApplication::instance()
        && m_translator->load(portuguese, QStringLiteral("qt"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_installed = QCoreApplication::installTranslator(m_translator.get());
}

QtPortuguese::~QtPortuguese()
{
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator.get());
    QLocale::setDefault(m_previousLocale);
}

} // namespace data
