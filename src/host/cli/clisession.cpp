/*
 * Opens the database session a command runs in, and turns a command's failures into exit codes.
 * The constructor sets server, user, password and, when given, the company as connection
 * parameters. It then opens the connection, and only afterwards checks the company against the
 * database and makes it current. runReportingErrors wraps a command body and masks connection
 * passwords in any message it prints.
 */
#include "host/cli/clisession.h"

#include "host/cli/companychoice.h"
#include "host/cli/messages.h"
#include "host/cli/terminaltext.h"

#include "data/hostroutines.h"
#include "data/pgconninfo.h"
#include "data/query.h"

#include <QTextStream>

#include <cstdio>

namespace cli {

CliSession::CliSession(const Options &options)
    : m_module(std::make_unique<data::TGlobal_Library>())
{
    const std::optional<qint64> company = CompanyChoice::fromOptions(options);
    data::Connection &connection = m_module->DBXConnection();
    connection.setParam(QLatin1String(data::Connection::DatabaseParam), options.required(QStringLiteral("server")));
    connection.setParam(QLatin1String(data::Connection::UserNameParam), options.value(QStringLiteral("user")));
    // The password comes only from the environment, not from an option; an unset variable gives an
    // empty text.
    connection.setParam(QLatin1String(data::Connection::PasswordParam), qEnvironmentVariable("R01_PASSWORD"));
    if (company)
        connection.setParam(QLatin1String(data::TGlobal_Library::DefaultCompanyParam), QString::number(*company));
    connection.open();
    // The company check needs the open connection, which is why it follows open().
    if (company) {
        CompanyChoice::require(connection, *company);
        m_module->setCurrentCompany(*company);
    }
}

QString CliSession::userName(data::Connection &connection)
{
    data::Query user(connection, data::routineCall(QStringLiteral("talvo"), QStringLiteral("usuario")));
    user.open();
    // The user name is the first column of the routine's first row.
    return user.value(0, 0).toString();
}

CliSession::~CliSession() = default;

int runReportingErrors(const std::function<int()> &body)
{
    QTextStream err(stderr);
    try {
        return body();
    } catch (const UsageError &error) {
        // Both handlers pass the message through maskConnectionPasswords, so a password inside a
        // connection text is not printed.
        err << Messages::tr("r01: %1 (see r01 --help)").arg(TerminalText::line(data::maskConnectionPasswords(QString::fromUtf8(error.what())))) << "\n";
        return 2;
    } catch (const std::exception &error) {
        err << "r01: " << TerminalText::line(data::maskConnectionPasswords(QString::fromUtf8(error.what()))) << "\n";
        return 1;
    }
}

} // namespace cli
