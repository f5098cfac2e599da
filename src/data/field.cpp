/*
 * Converts a result value into the typed readings that Field offers, reading every date or
 * date-time as a wall-clock value whatever type or text form the engine gives it.
 */
#include "data/field.h"

#include "data/datetimevalue.h"

#include <QDate>
#include <cmath>

namespace data {

QDateTime toDateTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return wallClock(value.toDateTime());
    case QMetaType::QDate:
        return wallClock(value.toDate());
    default:
        break;
    }
    QString text = value.toString().trimmed();
    // Exactly ten characters is a date alone, in the form YYYY-MM-DD.
    if (text.size() == 10)
        return wallClock(QDate::fromString(text, Qt::ISODate));
    // A space between date and time becomes 'T', the separator that ISO parsing expects.
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    // Parsed as UTC, so a clock time that the workstation's zone skips is still read.
    if (!text.endsWith(QLatin1Char('Z')) && !text.contains(QLatin1Char('+')) && text.lastIndexOf(QLatin1Char('-')) < 10)
        text += QLatin1Char('Z');
    return wallClock(QDateTime::fromString(text, Qt::ISODateWithMs));
}

double Field::asFloat() const
{
    return m_value.isNull() ? 0.0 : m_value.toDouble();
}

qint64 Field::asInteger() const
{
    if (m_value.isNull())
        return 0;
    if (m_value.metaType().id() == QMetaType::Double)
        return qint64(std::llround(m_value.toDouble()));
    return m_value.toLongLong();
}

QString Field::asString() const
{
    if (m_value.isNull())
        return {};
    if (m_value.metaType().id() == QMetaType::Double) {
        const double d = m_value.toDouble();
        // Whole values below 1e15 print as plain integers (1000000.0 gives "1000000", not
        // "1e+06"); all others use 15 significant digits.
        if (d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return m_value.toString();
}

QDateTime Field::asDateTime() const
{
    return toDateTime(m_value);
}

QByteArray Field::asBytes() const
{
    return m_value.isNull() ? QByteArray() : m_value.toByteArray();
}

} // namespace data
