#pragma once

#include <QPointF>
#include <QRectF>

class QPaintDevice;

namespace engine {

// Millimetres to the pixels of one paint device, from the device's own resolution
// (a picture's as it keeps it, in dots per metre).
class DeviceScale
{
public:
    explicit DeviceScale(const QPaintDevice &device);
    DeviceScale(double dpiX, double dpiY);

    double x(double mm) const { return mm * m_pixelsPerMmX; }
    double y(double mm) const { return mm * m_pixelsPerMmY; }
    QPointF point(const QPointF &mm) const { return {x(mm.x()), y(mm.y())}; }
    QRectF rect(const QRectF &mm) const { return {x(mm.left()), y(mm.top()), x(mm.width()), y(mm.height())}; }
    double pixelsPerMmX() const { return m_pixelsPerMmX; }
    double pixelsPerMmY() const { return m_pixelsPerMmY; }

private:
    double m_pixelsPerMmX;
    double m_pixelsPerMmY;
};

} // namespace engine
