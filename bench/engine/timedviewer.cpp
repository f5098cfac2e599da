/*
 * Marks page 1 painted, once the base viewer has drawn it.
 */
#include "timedviewer.h"

namespace bench {

void TimedViewer::paintEvent(QPaintEvent *event)
{
    forms::ReportViewer::paintEvent(event);
    if (absolutePageNo() == 1)
        m_firstPagePainted = true;
}

} // namespace bench
