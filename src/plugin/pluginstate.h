#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QApplication;

namespace data {
class TGlobal_Library;
}

namespace startup {
class ProgramStartup;
}

namespace plugin {

// Everything the loaded library holds between the host's calls: the program's start-up,
// the session module Global_Library, the application object (the host's, or, when the
// host has none, one of our own made when a window is first needed), the hidden top-level
// window that parents the plug-in's windows, and the last error for R01LastError().
class PluginState
{
public:
    static PluginState &instance();
    // The library's unload step: unload(), then the state itself unless the process is
    // exiting.
    static void unloadLibrary();

    // The load steps: the program's start-up (our texts in Portuguese, and Qt's too
    // when the process has no Qt of the host's; the SQLite session set-up, the settings
    // folder beside the library), session module, lookup
    // dialogs (when the host has an application object with widgets), date format.
    // A failure is kept and every entry point then refuses with its text.
    void load();
    // The release of LibExit: lookup dialogs, open report dialogs, session module, and
    // our texts, and the application object
    // when it is the plug-in's own. Safe to call twice.
    void release();
    // The library's unload step (dlclose, or process exit): what remains after LibExit,
    // or everything without it; at process exit, nothing (see noteProcessExit).
    void unload();
    // Called from the exit handlers: at process exit they run before unload(), at
    // dlclose after it.
    void noteProcessExit();

    bool loaded() const { return m_loadError.isEmpty(); }

    // The session module, from the load steps to the release; afterwards a
    // DatabaseError says that LibExit was already called.
    data::TGlobal_Library &sessionModule();
    QString loadError() const { return m_loadError; }

    // The hidden top-level window; created by the first call. A host without an
    // application object gets the plug-in's own then (and the lookup dialogs with it);
    // with no display to open, or after the release, it throws instead.
    QWidget *applicationWindow();
    // The hidden window when an application object with widgets exists already; a host
    // without one gets nothing yet (connecting needs no window).
    void applicationWindowIfAny();

    void setLastError(const QString &text);
    const char *lastError() const { return m_lastError.constData(); }

private:
    PluginState();
    ~PluginState();

    void ensureWidgetApplication();

    std::unique_ptr<QApplication> m_ownApplication;
    std::unique_ptr<startup::ProgramStartup> m_startup; // after the application: goes first
    std::unique_ptr<data::TGlobal_Library> m_sessionModule;
    QPointer<QWidget> m_applicationWindow;
    QString m_loadError;
    bool m_unloaded = false;
    bool m_processExiting = false;
    bool m_released = false; // LibExit ran since the load
    QByteArray m_lastError; // in the system's 8-bit encoding
};

} // namespace plugin
