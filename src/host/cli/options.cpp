/*
 * Parses a command's arguments into a hash from option name to value. Anything it cannot place is
 * refused with a UsageError naming the problem. The constructor walks the arguments once, and has,
 * value and required only read the hash afterwards.
 */
#include "host/cli/options.h"

#include "host/cli/messages.h"

namespace cli {

namespace {

// Every option some command takes: one that the running command does not take is
// refused as such rather than as unknown.
bool isSomeCommandsOption(const QString &name)
{
    // This list serves only to word the error for an option that the running command does not
    // take.
    static const QStringList all{QStringLiteral("server"), QStringLiteral("user"), QStringLiteral("company"), QStringLiteral("line"),
                                 QStringLiteral("date"), QStringLiteral("gta"), QStringLiteral("format"), QStringLiteral("output"),
                                 QStringLiteral("pdfa"), QStringLiteral("seed"), QStringLiteral("head"), QStringLiteral("days"),
                                 QStringLiteral("replace")};
    return all.contains(name);
}

} // namespace

Options::Options(const QStringList &args, const QStringList &valued, const QStringList &flags)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Every argument must start with "--". Bare words and single-dash options are refused.
        if (!arg.startsWith(QLatin1String("--")))
            throw UsageError(Messages::tr("unexpected argument \"%1\"").arg(arg).toStdString());
        QString name = arg.mid(2);
        QString value;
        bool inlineValue = false;
        // The split is at the first '=': "--output=a=b" gives name "output" and value "a=b".
        if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
            value = name.mid(equals + 1);
            name = name.left(equals);
            inlineValue = true;
        }
        // Checked before storing, so a repeat is refused whether written inline or apart.
        if ((flags.contains(name) || valued.contains(name)) && m_values.contains(name))
            throw UsageError(Messages::tr("option --%1 is given more than once").arg(name).toStdString());
        if (flags.contains(name) && !inlineValue) {
            // A flag is stored as "1"; has() is the way to test it.
            m_values.insert(name, QStringLiteral("1"));
        } else if (valued.contains(name)) {
            if (!inlineValue) {
                if (i + 1 >= args.size())
                    throw UsageError(Messages::tr("option --%1 needs a value").arg(name).toStdString());
                // The next argument is taken even when it starts with "--": "--output --days"
                // stores "--days" as the output.
                value = args.at(++i);
            }
            m_values.insert(name, value);
        } else if (flags.contains(name)) {
            // Reached by a flag written with "=value".
            throw UsageError(Messages::tr("option --%1 takes no value").arg(name).toStdString());
        } else if (isSomeCommandsOption(name)) {
            throw UsageError(Messages::tr("option --%1 does not apply to this command").arg(name).toStdString());
        } else {
            throw UsageError(Messages::tr("unknown option --%1").arg(name).toStdString());
        }
    }
}

QString Options::required(const QString &name) const
{
    // An empty value such as "--server=" counts as missing.
    if (!m_values.contains(name) || m_values.value(name).isEmpty())
        throw UsageError(Messages::tr("option --%1 is required").arg(name).toStdString());
    return m_values.value(name);
}

} // namespace cli
