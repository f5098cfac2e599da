#pragma once

#include "forms/reportviewer.h"

namespace bench {

// The preview's report viewer, noting when it has painted page 1 of its report.
class TimedViewer : public forms::ReportViewer
{
public:
    using forms::ReportViewer::ReportViewer;

    bool firstPagePainted() const { return m_firstPagePainted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_firstPagePainted = false;
};

} // namespace bench
