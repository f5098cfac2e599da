#include "engine/printjob.h"

#include "engine/engineerror.h"
#include "engine/pagesource.h"
#include "engine/printerfileoutput.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <optional>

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
    // Print to file: the pages go to a temporary file that replaces the named one only
    // when it is complete. A file holds every copy itself.
    std::optional<PrinterFileOutput> file;
    if (PrinterFileOutput::wanted(printer))
        file.emplace(printer);
    QPagedPaintDevice &device = file ? file->device() : static_cast<QPagedPaintDevice &>(printer);
    if (file) // painted from the paper's corner, as on the printer
        device.setPageLayout(QPageLayout(printer.pageLayout().pageSize(), printer.pageLayout().orientation(), QMarginsF(0, 0, 0, 0)));
    const int copies = (printer.supportsMultipleCopies() && !file) ? 1 : std::max(1, printer.copyCount());
    const bool collate = printer.collateCopies();

    QPainter painter;
    if (!painter.begin(&device))
        throw EngineError(QStringLiteral("The printer %1 cannot start the job").arg(printer.printerName()));
    int sent = 0;
    const auto feed = [&](int pageNumber) {
        if (sent > 0 && !device.newPage()) {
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
    if (file)
        file->commit();
    return sent;
}

} // namespace engine
