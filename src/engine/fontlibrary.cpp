#include "engine/fontlibrary.h"

#include "engine/engineerror.h"
#include "engine/messages.h"
#include "engine/units.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Face
{
    QString designFamily;
    QString renderingFamily;
    QStringList files; // regular, bold, italic, bold italic
};

const QList<Face> &faces()
{
    static const QList<Face> list = {
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
         {QStringLiteral("LiberationSans-Regular.ttf"), QStringLiteral("LiberationSans-Bold.ttf"),
          QStringLiteral("LiberationSans-Italic.ttf"), QStringLiteral("LiberationSans-BoldItalic.ttf")}},
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
         {QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVuSans-Bold.ttf"),
          QStringLiteral("DejaVuSans-Oblique.ttf"), QStringLiteral("DejaVuSans-BoldOblique.ttf")}},
    };
    return list;
}

QStringList fontDirectories()
{
    QStringList dirs;
    const QString fromEnvironment = qEnvironmentVariable("R01_FONT_DIRS");
    if (!fromEnvironment.isEmpty())
        dirs += fromEnvironment.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    dirs << QStringLiteral("/usr/share/fonts/truetype/liberation")
         << QStringLiteral("/usr/share/fonts/truetype/liberation2")
         << QStringLiteral("/usr/share/fonts/truetype/dejavu")
         << QStringLiteral("/usr/local/share/fonts");
    return dirs;
}

QString findFontFile(const QString &fileName, const QStringList &dirs)
{
    for (const QString &dir : dirs) {
        const QFileInfo candidate(QDir(dir), fileName);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return {};
}

// Set once every face is in; the lock keeps two threads from loading them at once.
std::atomic<bool> g_loaded{false};
std::mutex g_loading;

} // namespace

void FontLibrary::ensureLoaded()
{
    if (g_loaded)
        return;
    const std::lock_guard<std::mutex> hold(g_loading);
    if (g_loaded)
        return;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw EngineError(Messages::tr("Report fonts need a graphical application object"));
    const QStringList dirs = fontDirectories();
    for (const Face &face : faces()) {
        for (const QString &fileName : face.files) {
            const QString path = findFontFile(fileName, dirs);
            if (path.isEmpty())
                throw EngineError(Messages::tr("Font file %1 (for %2) was not found in %3")
                                      .arg(fileName, face.designFamily, dirs.join(QStringLiteral(", "))));
            const int id = QFontDatabase::addApplicationFont(path);
            if (id < 0)
                throw EngineError(Messages::tr("Font file %1 could not be loaded").arg(path));
            if (!QFontDatabase::applicationFontFamilies(id).contains(face.renderingFamily))
                throw EngineError(Messages::tr("Font file %1 does not hold the family %2")
                                      .arg(path, face.renderingFamily));
        }
    }
    g_loaded = true;
}

QString FontLibrary::renderingFamily(const QString &designFamily)
{
    for (const Face &face : faces())
        if (face.designFamily.compare(designFamily, Qt::CaseInsensitive) == 0)
            return face.renderingFamily;
    throw EngineError(Messages::tr("The report font %1 has no installed face").arg(designFamily));
}

QFont FontLibrary::referenceFont(const ReportFont &wanted)
{
    ensureLoaded();
    // A report uses a handful of fonts: a short list searched by value is faster than
    // building a key for every text that is measured or painted. Each thread keeps its
    // own fonts: a font keeps the engine it last rendered with, which belongs to the
    // thread that made it, so copies of one font must not be used by two threads at once.
    thread_local std::vector<std::pair<ReportFont, QFont>> cache;
    for (const auto &[font, made] : cache)
        if (font == wanted)
            return made;

    QFont font(renderingFamily(wanted.family));
    font.setPixelSize(int(std::lround(units::pointsToPixels(wanted.pointSize, units::kReferenceDpi))));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    const QFontInfo info(font);
    if (info.family() != font.family())
        throw EngineError(Messages::tr("The font %1 resolved to %2 instead").arg(font.family(), info.family()));
    cache.emplace_back(wanted, font);
    return font;
}

} // namespace engine
