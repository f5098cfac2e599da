#include "engine/printjob.h"

#include "engine/engineerror.h"
#include "engine/pagesource.h"
#include "engine/paperlayout.h"
#include "engine/printerfileoutput.h"

#include <QList>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// The pages (0-based) that the printer's range and page order ask for, once each.
QList<int> pagesWanted(int pageCount, const QPrinter &printer, int currentPageNo)
{
    int first = 1;
    int last = pageCount;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = printer.toPage() > 0 ? printer.toPage() : pageCount;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = std::clamp(currentPageNo, 1, pageCount);
    }
    first = std::max(1, first);
    last = std::min(pageCount, last);
    if (first > last)
        throw EngineError(QStringLiteral("Pages %1 to %2 are not in the report of %3 pages").arg(first).arg(last).arg(pageCount));
    QList<int> pages;
    for (int pageNo = first; pageNo <= last; ++pageNo)
        pages << pageNo - 1;
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    return pages;
}

// Paints the pages in order, each on paper of its own size, from the paper's corner.
void paint(const PageSource &source, const QList<int> &sequence, QPagedPaintDevice &device)
{
    // A paper size the printer refuses leaves its own paper in place; the page is then
    // painted from that paper's corner all the same.
    QSizeF currentSizeMm = source.pageSizeMm(sequence.first());
    const bool paperSet = device.setPageLayout(paperLayout(currentSizeMm));
    Q_UNUSED(paperSet);
    QPainter painter;
    if (!painter.begin(&device))
        throw EngineError(QStringLiteral("The printer cannot start the job"));
    for (int i = 0; i < sequence.size(); ++i) {
        const int index = sequence.at(i);
        if (i > 0) {
            const QSizeF sizeMm = source.pageSizeMm(index);
            if (sizeMm != currentSizeMm) {
                const bool changed = device.setPageLayout(paperLayout(sizeMm)); // refused: the previous paper stays
                Q_UNUSED(changed);
                currentSizeMm = sizeMm;
            }
            if (!device.newPage()) {
                painter.end();
                throw EngineError(QStringLiteral("The printer refused page %1").arg(index + 1));
            }
        }
        painter.save();
        source.paintPage(index, painter);
        painter.restore();
    }
    if (!painter.end())
        throw EngineError(QStringLiteral("The printer did not finish the job"));
}

} // namespace

int PrintJob::print(const PageSource &source, QPrinter &printer, int currentPageNo)
{
    if (!source.isFinished())
        throw EngineError(QStringLiteral("The report is still being composed"));
    if (source.pageCount() == 0)
        throw EngineError(QStringLiteral("The report has no pages to print"));
    const QList<int> pages = pagesWanted(source.pageCount(), printer, currentPageNo);

    if (printer.docName().isEmpty())
        printer.setDocName(QString::fromLatin1(kJobName));
    printer.setFullPage(true);
    // Print to file: the pages go to a temporary file in the file's folder, which
    // replaces the named file only when it is complete. A file holds every copy itself.
    std::optional<PrinterFileOutput> file;
    if (PrinterFileOutput::wanted(printer))
        file.emplace(printer);
    const int copies = (printer.supportsMultipleCopies() && !file) ? 1 : std::max(1, printer.copyCount());
    QList<int> sequence;
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            sequence << pages;
    } else {
        for (int index : pages)
            for (int copy = 0; copy < copies; ++copy)
                sequence << index;
    }
    paint(source, sequence, file ? file->device() : static_cast<QPagedPaintDevice &>(printer));
    if (file)
        file->commit();
    return int(sequence.size());
}

} // namespace engine
