#include "engine/devicescale.h"

#include "engine/units.h"

#include <QPaintDevice>

namespace engine {

DeviceScale::DeviceScale(const QPaintDevice &device)
    : DeviceScale(device.logicalDpiX(), device.logicalDpiY())
{
}

DeviceScale::DeviceScale(double dpiX, double dpiY)
    : m_pixelsPerMmX(dpiX / units::kMmPerInch)
    , m_pixelsPerMmY(dpiY / units::kMmPerInch)
{
}

} // namespace engine
