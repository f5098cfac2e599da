/*
 * Turns the printer's settings into a flat list of 0-based page indices, copies included, and
 * hands it with the source and a device to outputs::paintPageSequence. pagesWanted() resolves
 * range and order, print() checks the source, picks between the printer and a PrinterFileOutput's
 * device and expands the copies, and printerRefusal() words the failure of a device step. The
 * count returned is that list's length.
 */
#include "printing/printjob.h"

#include "engine/engineerror.h"
#include "engine/pagesource.h"
#include "printing/messages.h"
#include "outputs/pagesequence.h"
#include "printing/printerfileoutput.h"

#include <QList>
#include <QPrinter>

#include <algorithm>
#include <optional>

namespace printing {

namespace {

// The pages (0-based) that the printer's range and page order ask for, once each.
QList<int> pagesWanted(int pageCount, const QPrinter &printer, int currentPageNo)
{
    // With pageCount 10, a range 3 to 0 gives pages 3 to 10 (indices 2 to 9), and a range 12 to 15
    // clips to 12 to 10 and throws, naming those clipped numbers. std::clamp needs a pageCount of
    // at least 1, which print() makes sure of first.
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
        throw engine::EngineError(Messages::tr("Pages %1 to %2 are not in the report of %3 pages").arg(first).arg(last).arg(pageCount));
    QList<int> pages;
    for (int pageNo = first; pageNo <= last; ++pageNo)
        pages << pageNo - 1;
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    return pages;
}

QString printerRefusal(outputs::DeviceStep step, int index)
{
    switch (step) {
    case outputs::DeviceStep::Begin:
        break;
    case outputs::DeviceStep::NewPage:
        return Messages::tr("The printer refused page %1").arg(index + 1);
    case outputs::DeviceStep::End:
        return Messages::tr("The printer did not finish the job");
    }
    return Messages::tr("The printer cannot start the job");
}

} // namespace

int PrintJob::print(const engine::PageSource &source, QPrinter &printer, int currentPageNo)
{
    if (!source.isFinished())
        throw engine::EngineError(Messages::tr("The report is still being composed"));
    if (source.pageCount() == 0)
        throw engine::EngineError(Messages::tr("The report has no pages to print"));
    const QList<int> pages = pagesWanted(source.pageCount(), printer, currentPageNo);

    if (printer.docName().isEmpty())
        printer.setDocName(QString::fromLatin1(kJobName));
    printer.setFullPage(true);
    // Print to file: the pages go to a temporary file in the file's folder, which
    // replaces the named file only when it is complete. A file holds every copy itself.
    std::optional<PrinterFileOutput> file;
    if (PrinterFileOutput::wanted(printer))
        file.emplace(printer);
    // When the printer makes copies itself, one pass is sent. Otherwise, for example, pages 0,1,2
    // with 2 copies give 0,1,2,0,1,2 collated or 0,0,1,1,2,2 not, and 6 is returned.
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
    // The cast gives both branches of the conditional one type, since QPrinter is a
    // QPagedPaintDevice.
    outputs::paintPageSequence(source, sequence, file ? file->device() : static_cast<QPagedPaintDevice &>(printer), printerRefusal);
    if (file)
        file->commit();
    return int(sequence.size());
}

} // namespace printing
