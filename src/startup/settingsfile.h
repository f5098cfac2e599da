#pragma once

#include <QString>

namespace startup {

// One setting read from a settings file of "key=value" lines (keys without regard to
// letter case, blanks around both trimmed, lines starting with "#" ignored).
struct SettingRead
{
    enum class Outcome {
        Found,          // value holds the setting
        Missing,        // no file of that name
        Unusable,       // the file is there but gives no value; problem says why
    };
    Outcome outcome = Outcome::Missing;
    QString value;
    QString problem; // for Unusable: why, in the product's language ("permissão negada")
};

// What a settings file holds for key. Only a regular file is read (a FIFO, a device or a
// folder of that name is unusable, never waited on). guarded: the file holds a secret
// that changes what the program may do, so, as ssh and sudo do with theirs, a file that
// others than its owner may write, or that belongs to a user other than root and the
// program's own, is unusable too.
SettingRead readSetting(const QString &filePath, const QString &key, bool guarded);

// The value of key in a settings file; empty when the file or the key is missing, or
// when the file cannot be used (readSetting, not guarded).
QString settingFromFile(const QString &filePath, const QString &key);

} // namespace startup
