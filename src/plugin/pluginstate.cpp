#include "plugin/pluginstate.h"

#include "data/qtportuguese.h"
#include "data/regionalsettings.h"
#include "data/rolepassword.h"
#include "data/tglobal_library.h"
#include "hostdb/sqliteroutines.h"
#include "lookup/lookupdialogs.h"
#include "plugin/reportentry.h"

#include <QApplication>
#include <QFileInfo>

#include <dlfcn.h>

namespace plugin {

namespace {

// The folder of this library, where its configuration file lives.
QString libraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&libraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

int g_argc = 1;
char g_argv0[] = "r01plugin";
char *g_argv[] = {g_argv0, nullptr};

} // namespace

PluginState::PluginState() = default;
PluginState::~PluginState() = default;

PluginState &PluginState::instance()
{
    static PluginState state;
    return state;
}

void PluginState::load()
{
    try {
        if (!QCoreApplication::instance())
            m_ownApplication = std::make_unique<QApplication>(g_argc, g_argv);
        // Qt's texts in Portuguese, in the host's application object or in our own.
        m_portuguese = std::make_unique<data::QtPortuguese>();
        hostdb::installSqliteRoutines();
        data::RolePassword::setConfigFolder(libraryFolder());
        data::Global_Library = new data::TGlobal_Library();
        lookup::createLookupDialogs();
        data::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        m_loadError.clear();
    } catch (const std::exception &error) {
        m_loadError = QString::fromUtf8(error.what());
    }
}

QWidget *PluginState::applicationWindow()
{
    if (!m_applicationWindow) {
        m_applicationWindow = new QWidget(nullptr, Qt::Window);
        m_applicationWindow->setObjectName(QStringLiteral("Application"));
        m_applicationWindow->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return m_applicationWindow;
}

void PluginState::release()
{
    lookup::releaseLookupDialogs();
    releaseReportDialogs(m_applicationWindow); // they use the main connection, closed next
    if (data::TGlobal_Library *module = data::Global_Library) {
        data::Global_Library = nullptr;
        delete module;
    }
    m_portuguese.reset();
}

void PluginState::unload()
{
    if (QCoreApplication::instance()) {
        release();
        delete m_applicationWindow.data();
    } else if (data::TGlobal_Library *module = data::Global_Library) {
        // The host's application object is already gone (process exit): windows can no
        // longer be destroyed, but the database session is still closed cleanly.
        data::Global_Library = nullptr;
        delete module;
    }
    m_portuguese.reset();
    m_ownApplication.reset();
}

void PluginState::setLastError(const QString &text)
{
    m_lastError = text.toLocal8Bit();
}

} // namespace plugin
