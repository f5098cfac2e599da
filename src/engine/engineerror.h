#pragma once

#include <QString>

#include <stdexcept>

namespace engine {

// Raised by the report engine: a font that cannot be loaded, a device that refuses to
// paint. The outputs above it raise it too (a printer that refuses a page), and their
// file errors derive from it. Carries the system's own text where there is one.
class EngineError : public std::runtime_error
{
public:
    explicit EngineError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace engine
