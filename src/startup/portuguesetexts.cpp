#include "startup/portuguesetexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace startup {

PortugueseTexts::PortugueseTexts(Scope scope)
    : m_scope(scope)
    , m_qtTexts(std::make_unique<QTranslator>())
    , m_ownTexts(std::make_unique<QTranslator>())
{
    const QLocale portuguese = productLocale();
    if (m_scope == Scope::Process)
        QLocale::setDefault(portuguese);
    if (!QCoreApplication::instance())
        return;
    // "qt" is the catalogue that gathers every Qt module's translations (qtbase first).
    if (m_scope == Scope::Process
        && m_qtTexts->load(portuguese, QStringLiteral("qt"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_qtInstalled = QCoreApplication::installTranslator(m_qtTexts.get());
    // Ours is built into the program (the build compiles i18n/r01_pt_BR.ts into it).
    if (m_ownTexts->load(QStringLiteral(":/i18n/r01_%1.qm").arg(QLatin1String(Language))))
        m_ownInstalled = QCoreApplication::installTranslator(m_ownTexts.get());
}

PortugueseTexts::~PortugueseTexts()
{
    if (QCoreApplication::instance()) {
        if (m_ownInstalled)
            QCoreApplication::removeTranslator(m_ownTexts.get());
        if (m_qtInstalled)
            QCoreApplication::removeTranslator(m_qtTexts.get());
    }
    if (m_scope == Scope::Process)
        QLocale::setDefault(m_previousLocale);
}

} // namespace startup
