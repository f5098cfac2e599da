#include "data/datetimevalue.h"

#include <cmath>

namespace data {

namespace {
const QDate epoch(1899, 12, 30);
constexpr double msPerDay = 86400000.0;
} // namespace

double toDateTimeValue(const QDateTime &dateTime)
{
    const double days = double(epoch.daysTo(dateTime.date()));
    const double fraction = dateTime.time().msecsSinceStartOfDay() / msPerDay;
    // Before the epoch the fraction still counts forward from midnight, as the
    // suite's values do: -1.25 is 29/12/1899 06:00.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromDateTimeValue(double value)
{
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    qint64 ms = std::llround(fraction * msPerDay);
    qint64 days = qint64(whole);
    if (ms >= qint64(msPerDay)) { // rounding reached the next midnight
        ms -= qint64(msPerDay);
        days += value >= 0 ? 1 : -1;
    }
    return wallClock(epoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDateTime wallClock(const QDate &date, const QTime &time)
{
    return date.isValid() ? QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC) : QDateTime();
}

QDateTime wallClock(const QDateTime &dateTime)
{
    // An invalid local date-time (inside a gap) still holds the date and time it was given.
    return wallClock(dateTime.date(), dateTime.time());
}

} // namespace data
