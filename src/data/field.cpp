#include "data/field.h"

#include <QDate>
#include <cmath>

namespace data {

QDateTime toDateTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    QString text = value.toString().trimmed();
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
    }
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    return QDateTime::fromString(text, Qt::ISODateWithMs);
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
