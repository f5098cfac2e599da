#pragma once

#include <QImage>

namespace engine {

class PageSource;

// A page of a page source as a picture for the screen, at a given resolution.
class PageImage
{
public:
    // White paper with the page painted on it; dpi sets both the size in pixels and
    // the resolution the fonts are drawn at. A null image for a page that does not exist.
    static QImage render(const PageSource &source, int index, double dpi);
};

} // namespace engine
