/*
 * Builds the page layout for a page size by handing the paper to QPageSize in portrait with an
 * orientation flag, and with zero margins.
 */
#include "engine/paperlayout.h"

#include <QMarginsF>
#include <QPageSize>

namespace engine {

QPageLayout paperLayout(const QSizeF &pageSizeMm)
{
    const bool landscape = pageSizeMm.width() > pageSizeMm.height();
    // Swapping width and height gives the portrait size, and the Landscape flag turns it back.
    const QSizeF portraitMm = landscape ? pageSizeMm.transposed() : pageSizeMm;
    return QPageLayout(QPageSize(portraitMm, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace engine
