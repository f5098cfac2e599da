/*
 * Reads the --company option into a checked whole number, then confirms on the database that the
 * company exists and that the session's user may choose it. fromOptions only parses and
 * range-checks, with no database access. require runs two queries on the given connection: a count
 * on the company table, then the permission routine. It throws on the first one that fails, so
 * callers parse first and call require afterwards.
 */
#include "host/cli/companychoice.h"

#include "host/cli/clisession.h"
#include "host/cli/messages.h"

#include "data/companycode.h"
#include "data/hostroutines.h"
#include "data/query.h"

#include <QRegularExpression>

#include <stdexcept>

namespace cli {

std::optional<qint64> CompanyChoice::fromOptions(const Options &options)
{
    const QString name = QStringLiteral("company");
    if (!options.has(name))
        return std::nullopt;
    const QString text = options.value(name);
    // Only an optional sign followed by digits matches. Any other text leaves ok false and reaches
    // the usage error below.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const qint64 company = wholeNumber.match(text).hasMatch() ? text.toLongLong(&ok) : 0;
    // A value beyond plus or minus Largest is refused the same way. So is a digit string too long
    // for qint64, which leaves ok false.
    if (!ok || company < -data::CompanyCode::Largest || company > data::CompanyCode::Largest)
        throw UsageError(Messages::tr("--company takes a company code, a whole number of at most %1 digits, not \"%2\"")
                             .arg(data::CompanyCode::Digits)
                             .arg(text)
                             .toStdString());
    return company;
}

void CompanyChoice::require(data::Connection &connection, qint64 company)
{
    using data::Dialect;
    const auto table = [](Dialect d) { return data::qualified(d, QStringLiteral("talvo_fis"), QStringLiteral("empresa")); };
    const auto exists = [&](Dialect d) {
        return QStringList{QStringLiteral("select count(*) from %1 where codigo_empresa = :empresa").arg(table(d))};
    };
    data::Query found(connection, data::DialectText{exists(Dialect::Sqlite), exists(Dialect::Postgres)});
    found.setFloat(QStringLiteral("empresa"), double(company));
    found.open();
    // A count of zero means no row holds that code.
    if (found.value(0, 0).toLongLong() == 0)
        throw std::runtime_error(Messages::tr("company %1 does not exist").arg(company).toStdString());

    data::Query allowed(connection, data::routineCall(QStringLiteral("talvo"), QStringLiteral("permissao_empresa"), QStringLiteral(":empresa")));
    allowed.setFloat(QStringLiteral("empresa"), double(company));
    allowed.open();
    // The routine's single value must be exactly 1. Any other value refuses the company, including
    // a null that converts to 0.
    if (allowed.value(0, 0).toDouble() != 1)
        throw std::runtime_error(
            Messages::tr("company %1 is not one user %2 may choose").arg(company).arg(CliSession::userName(connection)).toStdString());
}

} // namespace cli
