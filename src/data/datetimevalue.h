#pragma once

#include <QDateTime>

namespace data {

// The suite's date-time value: days since 30 December 1899, the fraction being the
// time of day. Conversions work on the calendar date and clock time as they stand,
// without time-zone shifts, to the millisecond.
double toDateTimeValue(const QDateTime &dateTime);
QDateTime fromDateTimeValue(double value);

// A wall-clock date and time of the plant, as the database holds it: the calendar date
// and clock time as they stand, carried with Qt::UTC as a plain value, so that no
// time-zone rule of the workstation moves, skips or refuses it (an arrival at 02:30 on a
// day whose clocks jump from 02:00 to 03:00 stays 02:30; a day whose midnight does not
// exist still starts at 00:00). Never converted to or from local time.
QDateTime wallClock(const QDate &date, const QTime &time = QTime(0, 0));

// The same date and clock time as a wall-clock value, whatever the time spec of the
// given one; a local date-time that falls in a time-zone gap keeps its fields. A null
// date gives an invalid value.
QDateTime wallClock(const QDateTime &dateTime);

} // namespace data
