/*
 * Registers fallback faces for the design family once per process and reports which installed
 * family the font matcher then chooses for it.
 */
#include "forms/screenfont.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>

namespace forms {

void ScreenFont::install()
{
    // A function-local static runs its initializer once per process.
    static const bool installed = [] {
        QFont::insertSubstitutions(QString::fromLatin1(DesignFamily),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed")});
        return true;
    }();
    Q_UNUSED(installed);
}

QString ScreenFont::renderingFamily()
{
    install();
    return QFontInfo(QFont(QString::fromLatin1(DesignFamily))).family();
}

} // namespace forms
