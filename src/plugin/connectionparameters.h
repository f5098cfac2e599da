#pragma once

#include <QString>
#include <QStringList>

namespace plugin {

// The host's connection text: name=value lines separated by CR, LF or CR LF.
class ConnectionParameters
{
public:
    explicit ConnectionParameters(const QString &text);

    // The value of the first line whose name part (the text before its first "=")
    // equals key without regard to letter case; everything after that "=", unchanged.
    // A key that no line has reads as empty.
    QString value(const QString &key) const;

private:
    QStringList m_lines;
};

} // namespace plugin
