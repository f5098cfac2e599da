#include "engine/printjob.h"

#include "engine/engineerror.h"
#include "engine/pagesource.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace engine {

int PrintJob::print(const PageSource &source, QPrinter &printer)
{
    if (!source.isFinished())
        throw EngineError(QStringLiteral("The report is still being composed"));
    if (source.pageCount() == 0)
        return 0;

    printer.setDocName(QString::fromLatin1(kJobName));
    printer.setFullPage(true);
    const QSizeF sizeMm = source.pageSizeMm(0);
    const bool landscape = sizeMm.width() > sizeMm.height();
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageSize(QPageSize(landscape ? sizeMm.transposed() : sizeMm, QPageSize::Millimeter));

    int first = 1;
    int last = source.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(source.pageCount(), printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last)
        return 0;
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const bool collate = printer.collateCopies();

    QPainter painter;
    if (!painter.begin(&printer))
        throw EngineError(QStringLiteral("The printer %1 cannot start the job").arg(printer.printerName()));
    int sent = 0;
    const auto feed = [&](int pageNumber) {
        if (sent > 0 && !printer.newPage()) {
            painter.end();
            throw EngineError(QStringLiteral("The printer refused page %1").arg(pageNumber));
        }
        source.paintPage(pageNumber - 1, painter);
        ++sent;
    };
    if (collate) {
        for (int copy = 0; copy < copies; ++copy)
            for (int page = first; page <= last; ++page)
                feed(page);
    } else {
        for (int page = first; page <= last; ++page)
            for (int copy = 0; copy < copies; ++copy)
                feed(page);
    }
    if (!painter.end())
        throw EngineError(QStringLiteral("The printer did not finish the job"));
    return sent;
}

} // namespace engine
