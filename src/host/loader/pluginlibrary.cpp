/*
 * Loads the plug-in library in the constructor and resolves its entry points by name into typed
 * function pointers. Each wrapper turns a non-zero status into std::runtime_error that carries the
 * plug-in's own last-error text. Four entry points are required and make construction throw when
 * absent. The report entry is optional and is checked only when openReport runs. The destructor
 * calls LibExit unless libExit() already ran, then unloads.
 */
#include "host/loader/pluginlibrary.h"

#include "host/loader/messages.h"

namespace host {

PluginLibrary::PluginLibrary(const QString &path)
    : m_library(path)
{
    // A failed load throws before any lookup, so a constructed object always holds a loaded
    // library.
    if (!m_library.load())
        throw std::runtime_error(Messages::tr("Cannot load the plug-in %1: %2").arg(path, m_library.errorString()).toStdString());
    m_dbSyncXE = resolve<DBSyncXEFn>("DBSyncXE", true);
    m_setEmpresa = resolve<SetEmpresaFn>("SetEmpresa", true);
    m_libExit = resolve<LibExitFn>("LibExit", true);
    m_lastError = resolve<LastErrorFn>("R01LastError", true);
    // Optional: null here only makes hasReportEntry() false and openReport() throw.
    m_report = resolve<ReportFn>("Ex_F_RMonitoramentoDiarioRastreabilidadeV6", false);
}

PluginLibrary::~PluginLibrary()
{
    if (!m_exited && m_libExit)
        m_libExit();
    m_library.unload();
}

template<typename Fn>
Fn PluginLibrary::resolve(const char *name, bool required)
{
    auto fn = reinterpret_cast<Fn>(m_library.resolve(name));
    if (!fn && required)
        throw std::runtime_error(Messages::tr("The plug-in has no entry point %1").arg(QLatin1String(name)).toStdString());
    return fn;
}

QString PluginLibrary::lastError() const
{
    const char *text = m_lastError();
    // R01LastError is required, so the pointer is set; a null text becomes an empty string.
    return QString::fromLocal8Bit(text ? text : "");
}

void PluginLibrary::check(int status, const char *entry) const
{
    if (status != 0)
        throw std::runtime_error(QStringLiteral("%1: %2").arg(QLatin1String(entry), lastError()).toStdString());
}

void PluginLibrary::dbSyncXE(const QByteArray &parameters)
{
    check(m_dbSyncXE(0, 0, parameters.constData()), "DBSyncXE");
}

void PluginLibrary::setEmpresa(double company)
{
    check(m_setEmpresa(company), "SetEmpresa");
}

void PluginLibrary::libExit()
{
    // Set before the call, so the destructor never calls LibExit a second time, even when this
    // call reports a failure.
    m_exited = true;
    check(m_libExit(), "LibExit");
}

void PluginLibrary::openReport(int32_t modalFlag)
{
    if (!m_report)
        throw std::runtime_error(Messages::tr("The plug-in has no report entry point").toStdString());
    check(m_report(0, modalFlag), "Ex_F_RMonitoramentoDiarioRastreabilidadeV6");
}

QByteArray PluginLibrary::parameterText(const QString &server, const QString &user, const QString &password, const QString &company)
{
    // Four KEY=value lines separated by CR LF, encoded in the local 8-bit code page.
    const QString text = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4")
                             .arg(server, user, password, company);
    return text.toLocal8Bit();
}

} // namespace host
