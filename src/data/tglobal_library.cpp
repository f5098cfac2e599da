#include "data/tglobal_library.h"

#include "data/companycode.h"
#include "data/hostroutines.h"
#include "data/messages.h"
#include "data/pgsession.h"
#include "data/productlanguage.h"
#include "data/query.h"
#include "data/rolepassword.h"

#include <QLocale>

#include <stdexcept>

namespace data {

TGlobal_Library::TGlobal_Library(QObject *parent)
    : QObject(parent)
    , m_dbxConnection(new Connection(QStringLiteral("OracleConnection"), this))
{
    // The program's start-up installs the SQLite session set-up with the rest of it;
    // without it the suite's routines would be missing from the first statement on.
    if (!Connection::hasSessionInitializer(Dialect::Sqlite))
        throw std::logic_error("The session module needs the program's start-up first (Qt's Portuguese texts, the SQLite "
                               "session set-up and the settings folder)");
    setObjectName(QStringLiteral("Global_Library"));
    m_dbxConnection->setObjectName(QStringLiteral("DBXConnection"));
    m_dbxConnection->setAfterConnect([this](Connection &sender) { DBXConnectionAfterConnect(sender); });
}

TGlobal_Library::~TGlobal_Library()
{
    m_dbxConnection->close();
}

qint64 TGlobal_Library::defaultCompany(const Connection &connection)
{
    if (!connection.hasParam(QLatin1String(DefaultCompanyParam)))
        return 0;
    bool ok = false;
    QLocale locale(QString::fromLatin1(ProductLanguage)); // the plug-in's regional settings, not a host's
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    const double value = locale.toDouble(connection.param(QLatin1String(DefaultCompanyParam)).trimmed(), &ok);
    return ok ? CompanyCode::fromDouble(value).value_or(0) : 0; // "nan" and "inf" are no codes either
}

void TGlobal_Library::DBXConnectionAfterConnect(Connection &sender)
{
    // Each step runs only when the one before it succeeded; a failure leaves the
    // connection open and reaches whoever opened it.
    enableRole(sender);

    Query nls(sender, routineCall(QStringLiteral("talvo"), QStringLiteral("set_nls_parameters")));
    nls.open();

    // A session that replaces one the server ended gets the company the host chose
    // for the lost one; any other new session starts from the default company.
    if (!sender.reopeningAfterLoss())
        m_chosenCompany.reset();
    Query company(sender, routineCall(QStringLiteral("talvo"), QStringLiteral("pkg_talvo_set_empresa"), QStringLiteral(":empresa")));
    company.setFloat(QStringLiteral("empresa"), double(m_chosenCompany.value_or(defaultCompany(sender))));
    company.open();

    if (sender.dialect() == Dialect::Postgres)
        removeScratchRowsOfEndedSessions(sender);
}

void TGlobal_Library::enableRole(Connection &sender)
{
    if (sender.dialect() == Dialect::Postgres) {
        // The password travels as a protocol parameter, never inside the statement
        // text (tst_globallibrary: rolePasswordNeverInStatementText).
        PgSession::execute(sender, QStringLiteral("SELECT talvo.set_role_talvo_user($1)"), {RolePassword::required()},
                           QStringLiteral("talvo.set_role_talvo_user"));
        return;
    }
    Query role(sender, routineCall(QStringLiteral("talvo"), QStringLiteral("set_role_talvo_user"), QStringLiteral(":senha")));
    role.setText(QStringLiteral("senha"), RolePassword::required());
    role.open();
}

void TGlobal_Library::removeScratchRowsOfEndedSessions(Connection &sender)
{
    Query cleanup(sender, QStringList{QStringLiteral("SELECT talvo.limpa_clausula_in_encerradas()")});
    cleanup.open();
}

namespace {

// lupdate reads a qualified return type as the scope of the function and would file
// the text below under the wrong context; the alias keeps it in data::Messages.
using InvalidArgument = std::invalid_argument;

InvalidArgument noCompanyCode(const QString &value)
{
    return InvalidArgument(Messages::tr("SetEmpresa: %1 is not a company code (a whole number of at most %2 digits)")
                               .arg(value)
                               .arg(CompanyCode::Digits)
                               .toStdString());
}

} // namespace

void TGlobal_Library::SetEmpresa(double codigo_empresa)
{
    const std::optional<qint64> code = CompanyCode::fromDouble(codigo_empresa);
    if (!code)
        throw noCompanyCode(QString::number(codigo_empresa, 'g', 17));
    setCurrentCompany(*code);
}

void TGlobal_Library::setCurrentCompany(qint64 code)
{
    if (!CompanyCode::fits(code))
        throw noCompanyCode(QString::number(code));
    Query company(*m_dbxConnection, routineCall(QStringLiteral("talvo"), QStringLiteral("pkg_talvo_set_empresa"), QStringLiteral(":empresa")));
    company.setFloat(QStringLiteral("empresa"), double(code)); // the routine takes the code as a float
    company.open();
    m_chosenCompany = code;
}

void TGlobal_Library::SaveLog(const QString &msg, const QString &Nome)
{
    m_log.save(msg, Nome);
}

} // namespace data
