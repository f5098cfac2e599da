#pragma once

#include "engine/engineerror.h"

namespace engine {

// An output file that could not be written: which file, and the system's reason
// ("No space left on device", "Permission denied") or what is wrong with the path.
class OutputFileError : public EngineError
{
public:
    OutputFileError(const QString &path, const QString &reason)
        : EngineError(QStringLiteral("Cannot write %1: %2").arg(path, reason)), m_path(path), m_reason(reason) {}

    QString path() const { return m_path; }
    QString reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

} // namespace engine
