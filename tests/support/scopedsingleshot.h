#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <utility>

namespace testsupport {

// Runs action the next time the event loop runs (the modal loop of the call that follows,
// as a rule) and never once this object is gone, so the action may capture the caller's
// locals by reference. A bare zero-delay QTimer::singleShot on a longer-lived object fires
// in a later event loop when the expected modal window never comes up: inside the next
// test function, reading locals that are gone (AddressSanitizer: stack-use-after-scope).
class [[nodiscard]] ScopedSingleShot
{
public:
    template<typename Action>
    explicit ScopedSingleShot(Action action)
        : m_timer(std::make_unique<QTimer>())
    {
        m_timer->setSingleShot(true);
        QObject::connect(m_timer.get(), &QTimer::timeout, std::move(action));
        m_timer->start(0);
    }

private:
    std::unique_ptr<QTimer> m_timer;
};

} // namespace testsupport
