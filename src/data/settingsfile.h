#pragma once

#include <QString>

namespace data {

// The value of key in a settings file of "key=value" lines (keys without regard to
// letter case, blanks around both trimmed, lines starting with "#" ignored); empty when
// the file or the key is missing.
QString settingFromFile(const QString &filePath, const QString &key);

} // namespace data
