#pragma once

#include <QLibrary>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace host {

// The plug-in library loaded at run time and its entry points resolved by name, as the
// suite's host does. Each call throws std::runtime_error with the plug-in's own error
// text when the entry point reports a failure.
class PluginLibrary
{
public:
    explicit PluginLibrary(const QString &path);
    ~PluginLibrary(); // calls LibExit when the host has not, then unloads

    void dbSyncXE(const QByteArray &parameters);
    void setEmpresa(double company); // the code as the entry point takes it; the plug-in checks it
    void libExit();
    bool hasReportEntry() const { return m_report != nullptr; }
    void openReport(int32_t modalFlag);

    // The raw entry points, for hosts that call them as they are.
    using DBSyncXEFn = int (*)(int32_t, int32_t, const char *);
    using SetEmpresaFn = int (*)(double);
    using LibExitFn = int (*)();
    using LastErrorFn = const char *(*)();
    using ReportFn = int (*)(int32_t, int32_t);

    DBSyncXEFn rawDBSyncXE() const { return m_dbSyncXE; }
    SetEmpresaFn rawSetEmpresa() const { return m_setEmpresa; }
    QString lastError() const;

    // The connection text that the host hands to DBSyncXE.
    static QByteArray parameterText(const QString &server, const QString &user, const QString &password, const QString &company);

private:
    void check(int status, const char *entry) const;
    template<typename Fn>
    Fn resolve(const char *name, bool required);

    QLibrary m_library;
    DBSyncXEFn m_dbSyncXE = nullptr;
    SetEmpresaFn m_setEmpresa = nullptr;
    LibExitFn m_libExit = nullptr;
    LastErrorFn m_lastError = nullptr;
    ReportFn m_report = nullptr;
    bool m_exited = false;
};

} // namespace host
