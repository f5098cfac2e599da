#pragma once

#include <QDateTime>

namespace data {

// The suite's date-time value: days since 30 December 1899, the fraction being the
// time of day. Conversions work on the calendar date and clock time as they stand,
// without time-zone shifts, to the millisecond.
double toDateTimeValue(const QDateTime &dateTime);
QDateTime fromDateTimeValue(double value);

} // namespace data
