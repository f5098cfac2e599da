#include "host/cli/cli_tablewriter.h"

#include "data/field.h"
#include "host/cli/options.h"

#include <cmath>

namespace cli {

TableWriter::Format TableWriter::formatNamed(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String("tsv"))
        return Format::Tsv;
    if (name == QLatin1String("csv"))
        return Format::Csv;
    throw UsageError(QStringLiteral("--format takes tsv or csv, not \"%1\"").arg(name).toStdString());
}

QString TableWriter::number(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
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
    if (m_format == Format::Tsv) {
        QString escaped;
        escaped.reserve(text.size());
        for (const QChar c : text) {
            switch (c.unicode()) {
            case '\\': escaped += QStringLiteral("\\\\"); break;
            case '\t': escaped += QStringLiteral("\\t"); break;
            case '\n': escaped += QStringLiteral("\\n"); break;
            case '\r': escaped += QStringLiteral("\\r"); break;
            default: escaped += c;
            }
        }
        return escaped;
    }
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))) {
        QString quoted = text;
        quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return text;
}

void TableWriter::writeLine(const QStringList &fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString &text : fields)
        written << field(text);
    m_out << written.join(m_format == Format::Tsv ? QStringLiteral("\t") : QStringLiteral(","))
          << (m_format == Format::Tsv ? "\n" : "\r\n");
}

} // namespace cli
