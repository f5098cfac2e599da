#pragma once

#include "engine/engineerror.h"
#include "outputs/messages.h"

namespace outputs {

// An output file that could not be written: which file, and the system's reason
// ("No space left on device", "Permission denied") or what is wrong with the path.
// It is an engine::EngineError too, so a caller that reports every failure of a print or
// an export alike catches it with the rest.
class OutputFileError : public engine::EngineError
{
public:
    OutputFileError(const QString &path, const QString &reason)
        : engine::EngineError(Messages::tr("Cannot write %1: %2").arg(path, reason)), m_path(path), m_reason(reason) {}

    QString path() const { return m_path; }
    QString reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

} // namespace outputs
