#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace data {

// How a result column is typed after the connection's mapping rules: numbers with a
// fractional scale are floats; whole numbers are 8-, 16-, 32- or 64-bit integers by
// their precision (up to 2, 4, 8 digits, wider); dates and timestamps are date-times.
enum class FieldType { Int8, Int16, Int32, Int64, Float, DateTime, Text, Blob, Boolean, Unknown };

// One value of the current row, read by name.
class Field
{
public:
    Field(QString name, QVariant value, FieldType type)
        : m_name(std::move(name)), m_value(std::move(value)), m_type(type) {}

    QString name() const { return m_name; }
    FieldType type() const { return m_type; }
    QVariant value() const { return m_value; }

    bool isNull() const { return m_value.isNull(); }
    double asFloat() const;      // null reads as 0
    qint64 asInteger() const;    // null reads as 0; a float is rounded
    QString asString() const;    // null reads as empty
    QDateTime asDateTime() const; // null or unreadable reads as an invalid date-time
    QByteArray asBytes() const;

private:
    QString m_name;
    QVariant m_value;
    FieldType m_type;
};

// Reads a date or date-time value as either engine hands it over (a native value or
// ISO text such as "2026-12-15 06:40:00") as a wall-clock value (data::wallClock()).
QDateTime toDateTime(const QVariant &value);

} // namespace data
