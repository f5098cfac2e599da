#include "data/tglobal_library.h"

#include "data/companycode.h"
#include "data/hostroutines.h"
#include "data/query.h"
#include "data/rolepassword.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace data {

TGlobal_Library *Global_Library = nullptr;

TGlobal_Library::TGlobal_Library(QObject *parent)
    : QObject(parent)
    , m_dbxConnection(new Connection(QStringLiteral("OracleConnection"), this))
    , m_threadsConnection(new Connection(QStringLiteral("SQLconectionThreads"), this))
{
    setObjectName(QStringLiteral("Global_Library"));
    m_dbxConnection->setObjectName(QStringLiteral("DBXConnection"));
    m_threadsConnection->setObjectName(QStringLiteral("SQLconectionThreads"));
    m_dbxConnection->setAfterConnect([this](Connection &sender) { DBXConnectionAfterConnect(sender); });
    FormCreate();
}

TGlobal_Library::~TGlobal_Library()
{
    m_threadsConnection->close();
    m_dbxConnection->close();
}

void TGlobal_Library::FormCreate()
{
    m_threadsConnection->close();
}

double TGlobal_Library::defaultCompany(const Connection &connection)
{
    if (!connection.hasParam(QLatin1String(DefaultCompanyParam)))
        return 0;
    bool ok = false;
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    const double value = locale.toDouble(connection.param(QLatin1String(DefaultCompanyParam)).trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0; // "nan" and "inf" are no numbers either
}

void TGlobal_Library::DBXConnectionAfterConnect(Connection &sender)
{
    // Each step runs only when the one before it succeeded; a failure leaves the
    // connection open and reaches whoever opened it.
    Query role(sender, routineCall(QStringLiteral("talvo"), QStringLiteral("set_role_talvo_user"), QStringLiteral(":senha")));
    role.setText(QStringLiteral("senha"), RolePassword::value());
    role.open();

    Query nls(sender, routineCall(QStringLiteral("talvo"), QStringLiteral("set_nls_parameters")));
    nls.open();

    Query company(sender, routineCall(QStringLiteral("talvo"), QStringLiteral("pkg_talvo_set_empresa"), QStringLiteral(":empresa")));
    company.setFloat(QStringLiteral("empresa"), defaultCompany(sender));
    company.open();
}

void TGlobal_Library::SetEmpresa(double codigo_empresa)
{
    if (!CompanyCode::fits(codigo_empresa))
        throw std::invalid_argument(QStringLiteral("SetEmpresa: %1 is not a company code (a number of at most %2 digits)")
                                        .arg(QString::number(codigo_empresa, 'g', 17))
                                        .arg(CompanyCode::Digits)
                                        .toStdString());
    Query company(*m_dbxConnection, routineCall(QStringLiteral("talvo"), QStringLiteral("pkg_talvo_set_empresa"), QStringLiteral(":empresa")));
    company.setFloat(QStringLiteral("empresa"), codigo_empresa);
    company.open();
}

void TGlobal_Library::SaveLog(const QString &msg, const QString &Nome)
{
    m_log.save(msg, Nome);
}

} // namespace data
