#include "host/cli/cli_reportrun.h"

#include "data/databaseerror.h"
#include "data/productionlinekey.h"
#include "engine/fontpreload.h"
#include "host/cli/messages.h"
#include "host/cli/options.h"
#include "reports/r01/r01report.h"

#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace cli {

namespace {

// Named without its namespace: lupdate reads "std::" before a function as a class it
// does not know and would file the text below outside cli::Messages.
using std::runtime_error;

runtime_error lineNotChoosable(const QString &typed)
{
    return runtime_error(Messages::tr("production line \"%1\" is not one this user may choose (see r01 lines)").arg(typed).toStdString());
}

// "hoje" and "ontem" (in any case) name today and yesterday by the workstation's
// calendar, so that a job run every morning needs no date arithmetic.
std::optional<QDate> namedDay(const QString &text)
{
    if (text.compare(QLatin1String("hoje"), Qt::CaseInsensitive) == 0)
        return QDate::currentDate();
    if (text.compare(QLatin1String("ontem"), Qt::CaseInsensitive) == 0)
        return QDate::currentDate().addDays(-1);
    return std::nullopt;
}

} // namespace

QStringList ReportRun::optionNames()
{
    return CliSession::optionNames() + QStringList{QStringLiteral("line"), QStringLiteral("date"), QStringLiteral("gta")};
}

r01::RunParameters ReportRun::parameters(const Options &options)
{
    r01::RunParameters parameters;
    const QString line = options.required(QStringLiteral("line"));
    bool ok = false;
    const double number = line.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw UsageError(Messages::tr("--line takes a production line's number, not \"%1\"").arg(line).toStdString());

    const QString date = options.required(QStringLiteral("date"));
    static const QRegularExpression dateShape(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    const std::optional<QDate> named = namedDay(date);
    if (!named && !dateShape.match(date).hasMatch())
        throw UsageError(Messages::tr("--date takes a date as DD/MM/YYYY, hoje or ontem, not \"%1\"").arg(date).toStdString());
    parameters.dataAbate = named ? *named : QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
    if (!parameters.dataAbate.isValid() || parameters.dataAbate.year() < FirstYear || parameters.dataAbate.year() > LastYear)
        throw UsageError(Messages::tr("--date \"%1\" is not a valid date (years %2 to %3)").arg(date).arg(FirstYear).arg(LastYear).toStdString());

    const QString gta = options.value(QStringLiteral("gta"), QStringLiteral("faixa"));
    if (gta != QLatin1String("faixa") && gta != QLatin1String("toda"))
        throw UsageError(Messages::tr("--gta takes faixa or toda, not \"%1\"").arg(gta).toStdString());
    parameters.listarGtaSerie = gta == QLatin1String("toda");

    // Checked after the usage errors: a fraction, or a number too large for a line's
    // key, is a line that nobody may choose.
    const std::optional<qint64> key = data::ProductionLineKey::fromDouble(number);
    if (!key)
        throw lineNotChoosable(line);
    parameters.idLinhaProducao = *key;
    return parameters;
}

r01::ProductionLine ReportRun::requireLine(r01::R01Data &report, qint64 idLinhaProducao, const QString &typed)
{
    if (const std::optional<r01::ProductionLine> line = report.line(idLinhaProducao))
        return *line;
    throw lineNotChoosable(typed);
}

r01::R01Run ReportRun::read(r01::R01Data &data, const r01::RunParameters &parameters, const Options &options)
{
    return data.read(parameters, requireLine(data, parameters.idLinhaProducao, options.value(QStringLiteral("line"))));
}

const r01::R01Run &ReportRun::prepare(r01::R01Report &report, const r01::RunParameters &parameters, const Options &options)
{
    // The pages' fonts load while the database derives the run.
    const engine::FontPreload fonts;
    const r01::R01Run &run = report.prepare(parameters, requireLine(report.data(), parameters.idLinhaProducao, options.value(QStringLiteral("line"))));
    if (!run.hasRows())
        QTextStream(stderr) << noRowsWarning(parameters) << Qt::endl;
    return run;
}

QString ReportRun::noRowsWarning(const r01::RunParameters &parameters)
{
    // The report's sentence follows the warning's prefix, so it starts in lower case.
    QString message = r01::noRowsMessage(parameters);
    if (!message.isEmpty())
        message[0] = message.at(0).toLower();
    return Messages::tr("r01: warning: %1").arg(message);
}

int runReportCommand(const std::function<int()> &body)
{
    return runReportingErrors([&] {
        try {
            return body();
        } catch (const data::DatabaseError &error) {
            throw std::runtime_error(error.message().simplified().toStdString());
        }
    });
}

} // namespace cli
