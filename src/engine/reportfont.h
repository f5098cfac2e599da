#pragma once

#include <QString>

namespace engine {

// A font as a layout names it: the design family ("Arial", "Verdana"), the size in
// points and the style. FontLibrary turns it into the installed face that renders it.
struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pointSize = 8.0; // pt
    bool bold = false;
    bool italic = false;

    QString key() const
    {
        return QStringLiteral("%1|%2|%3|%4").arg(family).arg(pointSize).arg(bold).arg(italic);
    }
    bool operator==(const ReportFont &other) const = default;
};

} // namespace engine
