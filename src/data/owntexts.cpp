#include "data/owntexts.h"

#include "data/productlanguage.h"

#include <QLocale>
#include <QTranslator>

#include <memory>

namespace data {

namespace {

const QTranslator &ownCatalogue()
{
    // Ends with the library: a host that unloads the plug-in gets the catalogue's memory
    // back (tst_plugin under the leak checker loads and unloads it many times).
    static const std::unique_ptr<QTranslator> catalogue = [] {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QStringLiteral(":/i18n/r01_%1.qm").arg(QLatin1String(ProductLanguage))))
            qWarning("the built-in catalogue of our texts cannot be read");
        return translator;
    }();
    return *catalogue;
}

} // namespace

QString ownText(const char *context, const char *sourceText, const char *disambiguation, int n)
{
    QString text = ownCatalogue().translate(context, sourceText, disambiguation, n);
    if (text.isEmpty())
        return QCoreApplication::translate(context, sourceText, disambiguation, n);
    if (n >= 0)
        text.replace(QLatin1String("%n"), QLocale(QString::fromLatin1(ProductLanguage)).toString(n));
    return text;
}

} // namespace data
