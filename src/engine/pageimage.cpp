/*
 * Paints one page of a PageSource into a white RGB32 picture. The picture's size comes from the
 * page's millimetres at the requested resolution, rounded to whole dots per inch.
 */
#include "engine/pageimage.h"

#include "engine/engineerror.h"
#include "engine/messages.h"
#include "engine/pagesource.h"
#include "engine/units.h"

#include <QPainter>

#include <cmath>

namespace engine {

QImage PageImage::render(const PageSource &source, int index, double requestedDpi)
{
    // Devices report whole dots per inch; the picture is sized at the same resolution
    // the painter will scale by.
    const double dpi = std::round(requestedDpi);
    // A bad page index, or a resolution that rounds to 0 or less, gives a null image instead of an
    // error.
    if (index < 0 || index >= source.pageCount() || dpi <= 0)
        return {};
    const QSizeF sizeMm = source.pageSizeMm(index);
    // For example, a page 210 mm wide at 96 dpi gives 210 / 25.4 × 96 ≈ 793.7, so the picture is
    // 794 pixels wide.
    const QSize pixels(int(std::lround(sizeMm.width() / units::kMmPerInch * dpi)),
                       int(std::lround(sizeMm.height() / units::kMmPerInch * dpi)));
    QImage image(pixels, QImage::Format_RGB32);
    // The resolution is stored in the picture in dots per metre, so that a DeviceScale built from
    // this image converts millimetres at the same dpi the size was computed with.
    const int dotsPerMeter = int(std::lround(dpi / units::kMmPerInch * 1000.0));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter;
    if (!painter.begin(&image))
        throw EngineError(Messages::tr("Cannot paint page %1 into a picture").arg(index + 1));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    source.paintPage(index, painter);
    painter.end();
    return image;
}

} // namespace engine
