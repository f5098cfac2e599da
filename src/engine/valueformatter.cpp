#include "engine/valueformatter.h"

#include <QLocale>

#include <cmath>

namespace engine {

QString ValueFormatter::number(double value)
{
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QDateTime ValueFormatter::readDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!parsed.isValid())
            parsed = QDateTime::fromString(text, Qt::ISODate);
        if (!parsed.isValid()) {
            const QDate date = QDate::fromString(text, Qt::ISODate);
            if (date.isValid())
                parsed = date.startOfDay();
        }
        if (!parsed.isValid())
            parsed = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!parsed.isValid())
            parsed = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy HH:mm"));
        return parsed;
    }
    default:
        return {};
    }
}

QString ValueFormatter::dateTime(const QDateTime &value)
{
    return value.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
           + QLocale().toString(value.time(), QLocale::ShortFormat);
}

QString ValueFormatter::text(const QVariant &value, ValueFormat format, const QString &dateFormat)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (format != ValueFormat::Plain) {
        const QDateTime when = readDateTime(value);
        if (when.isValid())
            return format == ValueFormat::Date ? when.date().toString(dateFormat) : dateTime(when);
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return number(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return dateTime(value.toDateTime());
    default:
        return value.toString();
    }
}

} // namespace engine
