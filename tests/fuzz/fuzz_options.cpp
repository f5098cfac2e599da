// The command line's options as the report commands read them: --line, --date, --gta
// and --company among the session's options, in "--name value" and "--name=value" form.
// Every argument list either gives values a report can run with (a real date of the
// years 1900 to 9999, a line's key, a company code, a known listing of guides) or is
// refused with a usage error that says something; a --line number that no line can have
// is refused as a line the user may not choose.
#include "fuzzrun.h"
#include "host/cli/cli_reportrun.h"
#include "host/cli/messages.h"
#include "host/cli/options.h"
#include "data/companycode.h"
#include "data/productionlinekey.h"
#include "host/cli/companychoice.h"

#include <QCoreApplication>
#include <QRegularExpression>


namespace {

// Kept in the same order as the baseline values in argumentList (line, date, gta, company), so one
// index picks both an option's name and its value.
const QStringList OptionNames = {QStringLiteral("line"), QStringLiteral("date"), QStringLiteral("gta"), QStringLiteral("company")};

// Any name other than line, date or gta falls through to the company generator, so an unknown
// option name still gets values.
const fuzz::TextGenerator &valuesOf(const QString &option)
{
    static const fuzz::TextGenerator line({QStringLiteral("101"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("-1"),
                                           QStringLiteral("2.5"), QStringLiteral("1e308"), QStringLiteral("nan"), QStringLiteral("inf"),
                                           QStringLiteral("0x10"), QStringLiteral("99999999999999999999")},
                                          QStringLiteral("eE.+-xXinfa"));
    // The seeds cover the ends of the accepted year range, a leap day, a negative year, an
    // all-zero date, year-first order, a two-digit year, and the two words in several letter
    // cases.
    static const fuzz::TextGenerator date({QStringLiteral("15/12/2026"), QStringLiteral("29/02/2024"), QStringLiteral("31/12/9999"),
                                           QStringLiteral("01/01/1900"), QStringLiteral("15/12/-2026"), QStringLiteral("00/00/0000"),
                                           QStringLiteral("2026-12-15"), QStringLiteral("15/12/26"), QStringLiteral("hoje"),
                                           QStringLiteral("ontem"), QStringLiteral("Hoje")},
                                          QStringLiteral("/-.0123456789hojentHOJENT"));
    static const fuzz::TextGenerator gta({QStringLiteral("faixa"), QStringLiteral("toda"), QStringLiteral("FAIXA"), QStringLiteral("")},
                                         QStringLiteral("faixtod"));
    static const fuzz::TextGenerator company({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("-1"),
                                              QStringLiteral("2.5"), QStringLiteral("1e20"), QStringLiteral("nan"), QStringLiteral("-inf"),
                                              QStringLiteral("9223372036854775808")},
                                             QStringLiteral("eE.+-infa"));
    if (option == QLatin1String("line"))
        return line;
    if (option == QLatin1String("date"))
        return date;
    if (option == QLatin1String("gta"))
        return gta;
    return company;
}

// Argument texts for the free-form lists: the options under test, other options, a lone "--" and
// "-", and "=" forms whose value is empty or looks like another option.
const fuzz::TextGenerator &names()
{
    static const fuzz::TextGenerator g({QStringLiteral("--line"), QStringLiteral("--date"), QStringLiteral("--gta"), QStringLiteral("--company"),
                                        QStringLiteral("--server"), QStringLiteral("--user"), QStringLiteral("--format"),
                                        QStringLiteral("--output"), QStringLiteral("--"), QStringLiteral("-"), QStringLiteral("--date="),
                                        QStringLiteral("--line=--date")},
                                       QStringLiteral("-="));
    return g;
}

// The valid list, with one option's value (or the whole list) from the generator.
QStringList argumentList(fuzz::Random &random, QString *described)
{
    // A list that parses cleanly; at most one of these values is replaced.
    QStringList values = {QStringLiteral("101"), QStringLiteral("15/12/2026"), QStringLiteral("faixa"), QStringLiteral("1")};
    // Most inputs keep every option but one valid, so a failure can be traced to that one value;
    // the rest build a list of 0 to 10 random names and values.
    if (random.chance(85)) {
        const int fuzzed = random.between(0, 3);
        values[fuzzed] = valuesOf(OptionNames.at(fuzzed)).text(random);
        QStringList args = {QStringLiteral("--server"), QStringLiteral("plant.sqlite")};
        for (int i = 0; i < OptionNames.size(); ++i) {
            // Only the fuzzed option is sometimes written as "--name=value", so both forms reach
            // the parser with a value that may itself start with "-" or contain "=".
            if (i == fuzzed && random.chance(30))
                args << QStringLiteral("--%1=%2").arg(OptionNames.at(i), values.at(i));
            else
                args << QStringLiteral("--") + OptionNames.at(i) << values.at(i);
        }
        *described = QStringLiteral("--%1 \"%2\"").arg(OptionNames.at(fuzzed), fuzz::printable(values.at(fuzzed)));
        return args;
    }
    QStringList args;
    const int count = random.between(0, 10);
    for (int i = 0; i < count; ++i) {
        if (random.chance(50))
            args << names().text(random);
        else
            args << valuesOf(OptionNames.at(random.between(0, 3))).text(random);
    }
    *described = QStringLiteral("the arguments \"%1\"").arg(fuzz::printable(args.join(QStringLiteral("\" \""))));
    return args;
}

// The date a text denotes when it is DD/MM/YYYY in ASCII digits with a year of 1900 to
// 9999, or "hoje"/"ontem" in any case (by the calendar's day given as today); an invalid
// date otherwise.
QDate realDate(const QString &text, const QDate &today)
{
    // Case-insensitive, so "Hoje" and "HOJE" both mean today.
    if (text.compare(QLatin1String("hoje"), Qt::CaseInsensitive) == 0)
        return today;
    if (text.compare(QLatin1String("ontem"), Qt::CaseInsensitive) == 0)
        return today.addDays(-1);
    // One or two digits for day and month and exactly four for the year; "15/12/26" and
    // "2026-12-15" do not match, and surrounding spaces are trimmed away first.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    // An impossible day such as 30/02/2024 or 00/00/0000 gives an invalid QDate, which the year
    // test cannot turn into a valid one.
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    return date.year() >= 1900 && date.year() <= 9999 ? date : QDate();
}

void parse(fuzz::Random &random)
{
    QString described;
    const QStringList args = argumentList(random, &described);
    // The names Options is told take values: the report's own plus format and output.
    const QStringList valued = cli::ReportRun::optionNames() << QStringLiteral("format") << QStringLiteral("output");
    const auto refusedClearly = [&](const cli::UsageError &error) {
        fuzz::check(!QString::fromUtf8(error.what()).trimmed().isEmpty(), QStringLiteral("an empty usage error for %1").arg(described));
    };
    std::unique_ptr<cli::Options> options;
    // A UsageError here ends the input: no parameters or company can be checked without parsed
    // options.
    try {
        options = std::make_unique<cli::Options>(args, valued);
    } catch (const cli::UsageError &error) {
        refusedClearly(error);
        return;
    }
    try {
        // Today read on both sides of the parse: a parse across midnight may take either.
        const QDate todayBefore = QDate::currentDate();
        const r01::RunParameters parameters = cli::ReportRun::parameters(*options);
        const QDate todayAfter = QDate::currentDate();
        const QString dateText = options->value(QStringLiteral("date"));
        // Every accepted date must be valid and be the one realDate gives for the same text, so
        // any other date the parse accepts or any misread day fails here.
        fuzz::check(parameters.dataAbate.isValid()
                        && (parameters.dataAbate == realDate(dateText, todayBefore) || parameters.dataAbate == realDate(dateText, todayAfter)),
                    QStringLiteral("--date \"%1\" was taken as %2 (from %3)")
                        .arg(fuzz::printable(dateText), parameters.dataAbate.toString(Qt::ISODate), described));
        const QString lineText = options->value(QStringLiteral("line"));
        fuzz::check(data::ProductionLineKey::fromDouble(lineText.toDouble()) == parameters.idLinhaProducao,
                    QStringLiteral("--line was taken as %1 (from %2)").arg(parameters.idLinhaProducao).arg(described));
        // A missing --gta counts as "faixa"; only exactly "toda" may set the listing of the whole
        // series, so any other text the parse accepts without refusing fails this check.
        const QString gta = options->value(QStringLiteral("gta"), QStringLiteral("faixa"));
        fuzz::check(gta == QLatin1String(parameters.listarGtaSerie ? "toda" : "faixa"),
                    QStringLiteral("--gta \"%1\" was taken (from %2)").arg(fuzz::printable(gta), described));
    } catch (const cli::UsageError &error) {
        refusedClearly(error);
    } catch (const std::runtime_error &error) {
        const QString lineText = options->value(QStringLiteral("line"));
        bool number = false;
        const double value = lineText.toDouble(&number);
        fuzz::check(number && !data::ProductionLineKey::fromDouble(value)
                        && QString::fromUtf8(error.what()) == cli::Messages::tr("production line \"%1\" is not one this user may choose (see r01 lines)").arg(lineText),
                    QStringLiteral("--line \"%1\" was refused with \"%2\" (from %3)").arg(fuzz::printable(lineText), QString::fromUtf8(error.what()), described));
    }
    // The company is read in its own try, so it is checked even after the report parameters were
    // refused.
    try {
        const std::optional<qint64> company = cli::CompanyChoice::fromOptions(*options);
        // An empty optional passes; a chosen code must lie within the CompanyCode bound on either
        // side of zero.
        fuzz::check(!company || (*company >= -data::CompanyCode::Largest && *company <= data::CompanyCode::Largest),
                    QStringLiteral("--company was taken as %1 (from %2)").arg(*company).arg(described));
    } catch (const cli::UsageError &error) {
        refusedClearly(error);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // A core application is enough: options are parsed without any widget.
    QCoreApplication app(argc, argv);
    return fuzz::runInputs("fuzz_options", argc, argv, 20000, parse);
}
