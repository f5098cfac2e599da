#include "engine/devicescale.h"

#include "engine/units.h"

#include <QImage>
#include <QPaintDevice>

namespace engine {

namespace {

// A picture keeps its resolution in dots per metre, which the device reports rounded
// to whole dots per inch; it is read as kept, so that a page painted into a picture
// sized for it (the viewer's) fills it to the last pixel.
double resolution(const QPaintDevice &device, Qt::Orientation orientation)
{
    if (device.devType() == QInternal::Image) {
        const auto &image = static_cast<const QImage &>(device);
        const int dotsPerMeter = orientation == Qt::Horizontal ? image.dotsPerMeterX() : image.dotsPerMeterY();
        return dotsPerMeter * units::kMmPerInch / 1000.0;
    }
    return orientation == Qt::Horizontal ? device.logicalDpiX() : device.logicalDpiY();
}

} // namespace

DeviceScale::DeviceScale(const QPaintDevice &device)
    : DeviceScale(resolution(device, Qt::Horizontal), resolution(device, Qt::Vertical))
{
}

DeviceScale::DeviceScale(double dpiX, double dpiY)
    : m_pixelsPerMmX(dpiX / units::kMmPerInch)
    , m_pixelsPerMmY(dpiY / units::kMmPerInch)
{
}

} // namespace engine
