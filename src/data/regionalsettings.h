#pragma once

#include <QString>

namespace data {

// The program's regional date setting: the short date format that every date control
// shows and accepts ("dd/MM/yyyy" once the plug-in is loaded).
QString shortDateFormat();
void setShortDateFormat(const QString &format);

} // namespace data
