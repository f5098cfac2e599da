// The library's entry points. No C++ exception crosses this boundary: each entry point
// returns 0 on success and otherwise a non-zero status, with the error's text available
// from R01LastError() until the next call.

#include "data/databaseerror.h"
#include "data/pgconninfo.h"
#include "data/query.h"
#include "data/tglobal_library.h"
#include "plugin/connectionparameters.h"
#include "plugin/messages.h"
#include "plugin/pluginstate.h"
#include "plugin/reportentry.h"

#include <QString>

#include <cstdint>
#include <exception>

#define R01_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

enum Status : int { Ok = 0, Failed = 1, NotLoaded = 2 };

template<typename Body>
int guarded(Body body)
{
    plugin::PluginState &state = plugin::PluginState::instance();
    state.setLastError({});
    if (!state.loaded()) {
        state.setLastError(data::maskConnectionPasswords(plugin::Messages::tr("The R01 plug-in failed to load: %1").arg(state.loadError())));
        return NotLoaded;
    }
    try {
        body();
        return Ok;
    } catch (const std::exception &error) {
        state.setLastError(data::maskConnectionPasswords(QString::fromUtf8(error.what())));
    } catch (...) {
        state.setLastError(plugin::Messages::tr("Unknown error in the R01 plug-in"));
    }
    return Failed;
}

// Between two calls the server may have ended the session (backend terminated, server
// restarted). Nothing of an earlier call is pending then, so the session is made again
// with the host's parameters and the whole set-up, company included.
data::TGlobal_Library &liveSessionModule()
{
    data::TGlobal_Library &module = plugin::PluginState::instance().sessionModule();
    module.DBXConnection().reopenIfLost();
    return module;
}

__attribute__((constructor)) void r01PluginLoad()
{
    plugin::PluginState::instance().load();
}

__attribute__((destructor)) void r01PluginUnload()
{
    plugin::PluginState::unloadLibrary();
}

} // namespace

R01_EXPORT int DBSyncXE(int32_t, int32_t, const char *parameters)
{
    return guarded([&] {
        data::Connection &connection = plugin::PluginState::instance().sessionModule().DBXConnection();
        plugin::PluginState::instance().applicationWindowIfAny();
        const plugin::ConnectionParameters params(QString::fromLocal8Bit(parameters ? parameters : ""));
        connection.setParam(QLatin1String(data::Connection::DatabaseParam), params.value(QStringLiteral("SERVER NAME")));
        connection.setParam(QLatin1String(data::Connection::UserNameParam), params.value(QStringLiteral("USER NAME")));
        connection.setParam(QLatin1String(data::Connection::PasswordParam), params.value(QStringLiteral("PASSWORD")));
        const QString company = params.value(QLatin1String(data::TGlobal_Library::DefaultCompanyParam));
        if (company.isEmpty())
            connection.removeParam(QLatin1String(data::TGlobal_Library::DefaultCompanyParam));
        else
            connection.setParam(QLatin1String(data::TGlobal_Library::DefaultCompanyParam), company);
        connection.open();
    });
}

R01_EXPORT int SetEmpresa(double codigo_empresa)
{
    return guarded([&] { liveSessionModule().SetEmpresa(codigo_empresa); });
}

R01_EXPORT int LibExit()
{
    return guarded([] { plugin::PluginState::instance().release(); });
}

// The report: modalFlag's low 8 bits non-zero open it modally.
R01_EXPORT int Ex_F_RMonitoramentoDiarioRastreabilidadeV6(int32_t, int32_t modalFlag)
{
    return guarded([&] { plugin::openReportDialog(liveSessionModule(), (modalFlag & 0xFF) != 0); });
}

R01_EXPORT const char *R01LastError()
{
    return plugin::PluginState::instance().lastError();
}
