#pragma once

#include <QString>

namespace data {

// The value of key in a settings file of "key=value" lines (keys without regard to
// letter case, blanks around both trimmed, lines starting with "#" ignored); empty when
// the file or the key is missing, or when the name is not a regular file (a FIFO, a
// device, a folder), which is never read.
QString settingFromFile(const QString &filePath, const QString &key);

} // namespace data
