/*
 * Holds one process-wide short date format, initially "dd/MM/yyyy", read by shortDateFormat and
 * replaced by setShortDateFormat.
 */
#include "data/regionalsettings.h"

namespace data {

namespace {
QString &format()
{
    static QString value = QStringLiteral("dd/MM/yyyy");
    return value;
}
} // namespace

QString shortDateFormat()
{
    return format();
}

void setShortDateFormat(const QString &value)
{
    format() = value;
}

} // namespace data
