#include "host/cli/clisession.h"

#include "data/pgconninfo.h"

#include <QTextStream>

#include <cstdio>

namespace cli {

CliSession::CliSession(const Options &options)
    : m_module(std::make_unique<data::TGlobal_Library>())
{
    data::Connection &connection = m_module->DBXConnection();
    connection.setParam(QLatin1String(data::Connection::DatabaseParam), options.required(QStringLiteral("server")));
    connection.setParam(QLatin1String(data::Connection::UserNameParam), options.value(QStringLiteral("user")));
    connection.setParam(QLatin1String(data::Connection::PasswordParam), qEnvironmentVariable("R01_PASSWORD"));
    if (options.has(QStringLiteral("company")))
        connection.setParam(QLatin1String(data::TGlobal_Library::DefaultCompanyParam), options.value(QStringLiteral("company")));
    connection.open();
    if (options.has(QStringLiteral("company")))
        m_module->SetEmpresa(options.number(QStringLiteral("company"), 0));
}

CliSession::~CliSession() = default;

int runReportingErrors(const std::function<int()> &body)
{
    QTextStream err(stderr);
    try {
        return body();
    } catch (const UsageError &error) {
        err << "r01: " << data::maskConnectionPasswords(QString::fromUtf8(error.what())) << " (see r01 --help)\n";
        return 2;
    } catch (const std::exception &error) {
        err << "r01: " << data::maskConnectionPasswords(QString::fromUtf8(error.what())) << "\n";
        return 1;
    }
}

} // namespace cli
