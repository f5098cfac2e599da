#include "engine/fontpreload.h"

#include "engine/fontlibrary.h"

#include <exception>

namespace engine {

FontPreload::FontPreload()
    : m_thread([] {
        try {
            FontLibrary::ensureLoaded();
        } catch (const std::exception &) {
            // told by the caller's own ensureLoaded(), which tries again
        }
    })
{
}

FontPreload::~FontPreload()
{
    m_thread.join();
}

} // namespace engine
