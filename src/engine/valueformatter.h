#pragma once

#include "engine/element.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace engine {

// Turns data values into the texts a report prints: numbers as plain digits without
// thousands separators (whole numbers without decimals), dates and date-times in the
// format the element asks for, texts as they come, null as nothing. Dates that arrive
// as ISO text (as SQLite returns them) are read as dates first.
class ValueFormatter
{
public:
    static QString text(const QVariant &value, ValueFormat format, const QString &dateFormat);
    static QString number(double value);
    // The ordinary text of a date-time: dd/MM/yyyy, a blank, the time of day in the
    // short time format of the default locale (the workstation's unless set).
    static QString dateTime(const QDateTime &value);
    static QDateTime readDateTime(const QVariant &value); // invalid when unreadable
};

} // namespace engine
