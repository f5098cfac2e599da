#pragma once

#include <thread>

namespace engine {

// Loads the report's faces (FontLibrary::ensureLoaded) on a thread of its own while the
// caller does other work, such as reading the run from the database; waits for the
// thread when it goes. A face that cannot be loaded is left for the next ensureLoaded()
// on the caller's thread to report.
class FontPreload
{
public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload &) = delete;
    FontPreload &operator=(const FontPreload &) = delete;

private:
    std::thread m_thread;
};

} // namespace engine
