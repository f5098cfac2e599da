#include "engine/valueformatter.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace engine {

QString ValueFormatter::number(double value)
{
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

namespace {

// The date and clock time as they stand (Qt::UTC as a plain carrier): a local date-time
// that the workstation's zone skips keeps its fields, a day starts at 00:00 even where
// that hour does not exist. Reports print the plant's wall clock, never a converted one.
QDateTime wallClock(const QDate &date, const QTime &time)
{
    return date.isValid() ? QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC) : QDateTime();
}

// "2026-03-08 02:30:00", "2026-03-08T02:30", "08/03/2026 02:30:00" and the like, read
// as date and clock time apart, so no time zone is ever asked about them.
QDateTime parsedWallClock(const QString &text)
{
    const qsizetype split = text.indexOf(QRegularExpression(QStringLiteral("[ T]")));
    const QString datePart = split < 0 ? text : text.left(split);
    const QString timePart = split < 0 ? QString() : text.mid(split + 1).trimmed();
    QDate date = QDate::fromString(datePart, Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(datePart, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return {};
    if (timePart.isEmpty())
        return wallClock(date, QTime(0, 0));
    for (const QString &format : {QStringLiteral("HH:mm:ss.zzz"), QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")}) {
        const QTime time = QTime::fromString(timePart, format);
        if (time.isValid())
            return wallClock(date, time);
    }
    return {};
}

} // namespace

QDateTime ValueFormatter::readDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return wallClock(dateTime.date(), dateTime.time());
    }
    case QMetaType::QDate:
        return wallClock(value.toDate(), QTime(0, 0));
    case QMetaType::QString:
        return parsedWallClock(value.toString().trimmed());
    default:
        return {};
    }
}

QString ValueFormatter::dateTime(const QDateTime &value)
{
    return value.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
           + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value.time(), QLocale::ShortFormat); // the report's own, not a host's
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
