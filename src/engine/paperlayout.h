#pragma once

#include <QPageLayout>
#include <QSizeF>

namespace engine {

// The paper of a composed page (width and height in mm) as a paint device takes it:
// the portrait paper size turned to landscape when the page is wider than tall, and no
// margins, so that the page is painted from the paper's corner.
QPageLayout paperLayout(const QSizeF &pageSizeMm);

} // namespace engine
