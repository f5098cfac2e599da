/*
 * Turns report values into text fields and writes them as tab- or comma-separated lines. A caller
 * builds a TableWriter over a stream with the format from formatNamed. It converts each value with
 * number, dateTime or plain, then hands one line's texts to writeLine, which escapes each through
 * field before joining them. Numbers never come out in exponent form.
 */
#include "host/cli/cli_tablewriter.h"

#include "data/field.h"
#include "host/cli/messages.h"
#include "host/cli/options.h"
#include "host/cli/terminaltext.h"

#include <cmath>

namespace cli {

TableWriter::Format TableWriter::formatNamed(const Options &options, bool workbookToo)
{
    const QString name = options.value(QStringLiteral("format"), QStringLiteral("tsv"));
    if (name == QLatin1String("tsv"))
        return Format::Tsv;
    if (name == QLatin1String("csv"))
        return Format::Csv;
    // Only the two exact names match, so an empty value also ends here; runRows calls this only
    // when xlsx was not chosen.
    throw UsageError((workbookToo ? Messages::tr("--format takes tsv, csv or xlsx, not \"%1\"") : Messages::tr("--format takes tsv or csv, not \"%1\"")).arg(name).toStdString());
}

QString TableWriter::number(double value)
{
    // Whole values under 1e15 in magnitude print as integers: 42.0 gives "42". The rest take ten
    // decimals, then trailing zeros are trimmed: 2.5 gives "2.5000000000", then "2.5".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // Needed when the trim leaves only the point: 1e15 gives "1000000000000000." and then
    // "1000000000000000", and 1e-12 gives "0".
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString TableWriter::dateTime(const QVariant &value)
{
    const QDateTime moment = data::toDateTime(value);
    return moment.isValid() ? moment.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

QString TableWriter::plain(const QVariant &value)
{
    if (value.isNull())
        return {};
    // Float and double go through number() so that they never use an exponent. Any other type,
    // such as texts or dates, uses QVariant's own conversion.
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return number(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

QString TableWriter::field(const QString &text) const
{
    // A backslash is doubled in both forms, so that an escape reads one way only.
    QString escaped;
    escaped.reserve(text.size());
    // quote can only become true in CSV. A line feed, carriage return, comma or quote sets it; a
    // tab is kept literal but does not set it by itself.
    bool quote = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\')) {
            escaped += QStringLiteral("\\\\");
        } else if (m_format == Format::Csv && (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))) {
            escaped += c; // RFC 4180: inside quotes
            quote = quote || c != QLatin1Char('\t');
        } else if (TerminalText::isControl(c)) {
            escaped += TerminalText::escape(c);
        } else {
            escaped += c;
            quote = quote || (m_format == Format::Csv && (c == QLatin1Char(',') || c == QLatin1Char('"')));
        }
    }
    if (!quote)
        return escaped;
    // Quotes are doubled only after the other escaping, so the text a"b becomes "a""b".
    escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void TableWriter::writeLine(const QStringList &fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString &text : fields)
        written << field(text);
    // TSV lines end in LF and CSV lines in CR LF, as RFC 4180 has it.
    m_out << written.join(m_format == Format::Tsv ? QStringLiteral("\t") : QStringLiteral(","))
          << (m_format == Format::Tsv ? "\n" : "\r\n");
}

} // namespace cli
