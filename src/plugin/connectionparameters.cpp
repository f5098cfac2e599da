#include "plugin/connectionparameters.h"

#include <QRegularExpression>

namespace plugin {

ConnectionParameters::ConnectionParameters(const QString &text)
    : m_lines(text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
{
}

QString ConnectionParameters::value(const QString &key) const
{
    for (const QString &line : m_lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (QString::localeAwareCompare(line.left(equals).toUpper(), key.toUpper()) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

} // namespace plugin
