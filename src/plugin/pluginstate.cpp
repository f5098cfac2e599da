#include "plugin/pluginstate.h"

#include "data/databaseerror.h"
#include "startup/portuguesetexts.h"
#include "data/regionalsettings.h"
#include "data/tglobal_library.h"
#include "startup/programstartup.h"
#include "lookup/lookupdialogs.h"
#include "plugin/displayprobe.h"
#include "plugin/messages.h"
#include "plugin/reportentry.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdlib>
#include <stdexcept>

#include <dlfcn.h>

namespace plugin {

namespace {

// The folder of this library: its configuration file lies beside it, or where an
// installation puts it, reckoned from here.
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

// The plug-in's state from the first call to the library's unload step. Never destroyed
// by a static destructor: that would run among the process's exit handlers, after Qt's
// own, and tear down the application object there.
PluginState *g_state = nullptr;

// Registered with atexit() at load, so it belongs to this library: at process exit it
// runs before the library's unload step, while at dlclose it runs after it (when the
// state is already gone).
void noteProcessExit()
{
    if (g_state)
        g_state->noteProcessExit();
}

} // namespace

PluginState::PluginState() = default;
PluginState::~PluginState() = default;

PluginState &PluginState::instance()
{
    if (!g_state)
        g_state = new PluginState;
    return *g_state;
}

void PluginState::unloadLibrary()
{
    if (!g_state)
        return;
    g_state->unload();
    // At process exit the system takes what is left; at dlclose the state goes with the
    // library (tst_plugin under the sanitizers reports it otherwise, once per load).
    if (!g_state->m_processExiting) {
        delete g_state;
        g_state = nullptr;
    }
}

void PluginState::noteProcessExit()
{
    if (!m_unloaded)
        m_processExiting = true;
}

void PluginState::load()
{
    m_unloaded = false;
    m_processExiting = false;
    m_released = false;
    std::atexit(&plugin::noteProcessExit);
    try {
        // A Qt host keeps its own language, Qt's texts and its default locale: only our
        // catalogue goes into its application object, and our windows take the product's
        // locale from the application window. A host without Qt gets our application
        // object, with Qt's texts in Portuguese, when a window is first needed.
        const auto textsScope = QCoreApplication::instance() ? startup::PortugueseTexts::Scope::OursInHost : startup::PortugueseTexts::Scope::Process;
        m_startup = std::make_unique<startup::ProgramStartup>(libraryFolder(), textsScope);
        m_sessionModule = std::make_unique<data::TGlobal_Library>();
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            lookup::createLookupDialogs(m_sessionModule->DBXConnection());
        data::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        m_loadError.clear();
    } catch (const std::exception &error) {
        m_loadError = QString::fromUtf8(error.what());
    }
}

void PluginState::ensureWidgetApplication()
{
    if (m_released)
        throw std::runtime_error(Messages::tr("The R01 plug-in was released (LibExit was already called)").toStdString());
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            throw std::runtime_error(
                Messages::tr("The R01 plug-in cannot show a window: the host's Qt application object has no widgets").toStdString());
        return;
    }
    // Qt would end the host's process if its platform could not start.
    if (const QString reason = platformUnavailableReason(); !reason.isEmpty())
        throw std::runtime_error(reason.toStdString());
    m_ownApplication = std::make_unique<QApplication>(g_argc, g_argv);
    m_startup->translateAgain(); // now with an application object to translate
    lookup::createLookupDialogs(sessionModule().DBXConnection());
}

data::TGlobal_Library &PluginState::sessionModule()
{
    if (!m_sessionModule)
        throw data::DatabaseError(Messages::tr("The session module is released"), Messages::tr("LibExit was already called"));
    return *m_sessionModule;
}

QWidget *PluginState::applicationWindow()
{
    ensureWidgetApplication();
    if (!m_applicationWindow) {
        m_applicationWindow = new QWidget(nullptr, Qt::Window);
        m_applicationWindow->setObjectName(QStringLiteral("Application"));
        m_applicationWindow->setAttribute(Qt::WA_DontShowOnScreen);
        // Every window of the plug-in is its child and takes this locale (calendars,
        // numbers), whatever the host's default is.
        m_applicationWindow->setLocale(startup::PortugueseTexts::productLocale());
    }
    return m_applicationWindow;
}

void PluginState::applicationWindowIfAny()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        applicationWindow();
}

void PluginState::release()
{
    m_released = true;
    lookup::releaseLookupDialogs();
    releaseReportDialogs(m_applicationWindow); // they use the main connection, closed next
    m_sessionModule.reset();
    m_startup.reset();
    // Our own application object goes too, unless one of its event loops is running
    // (a modal report): then process exit or unload takes care of it.
    if (m_ownApplication && !QApplication::activeModalWidget()) {
        delete m_applicationWindow.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_ownApplication.reset();
    }
}

void PluginState::unload()
{
    m_unloaded = true;
    if (m_processExiting) {
        // Process exit without dlclose: the exit handlers have already destroyed Qt's
        // own global objects, so nothing of Qt may be touched now. The system releases
        // the memory and closes the database session (tst_plugin: plainHostExits).
        return;
    }
    if (QCoreApplication::instance()) {
        release();
        delete m_applicationWindow.data();
    }
    // Without an application object no window or dialog was ever made.
    m_sessionModule.reset();
    m_startup.reset();
    m_ownApplication.reset();
}

void PluginState::setLastError(const QString &text)
{
    m_lastError = text.toLocal8Bit();
}

} // namespace plugin
