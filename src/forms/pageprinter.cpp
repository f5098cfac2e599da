#include "forms/pageprinter.h"

#include "engine/outputfileerror.h"
#include "engine/pagesource.h"
#include "engine/printerfileoutput.h"

#include <QList>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <optional>
#include <stdexcept>

namespace forms {

namespace {

QPageLayout layoutFor(const QSizeF &sizeMm)
{
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portraitMm = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portraitMm, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Paints the pages in order, each on paper of its own size, from the paper's corner.
void paint(const engine::PageSource &source, const QList<int> &sequence, QPagedPaintDevice &device)
{
    // A paper size the printer refuses leaves its own paper in place; the page is then
    // painted from the paper's corner all the same.
    const bool paperSet = device.setPageLayout(layoutFor(source.pageSizeMm(sequence.first())));
    Q_UNUSED(paperSet);
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("Não foi possível iniciar a impressão.");
    QSizeF currentSizeMm = source.pageSizeMm(sequence.first());
    for (int i = 0; i < sequence.size(); ++i) {
        const int index = sequence.at(i);
        if (i > 0) {
            const QSizeF sizeMm = source.pageSizeMm(index);
            if (sizeMm != currentSizeMm) {
                const bool changed = device.setPageLayout(layoutFor(sizeMm)); // refused: the previous paper stays
                Q_UNUSED(changed);
                currentSizeMm = sizeMm;
            }
            if (!device.newPage()) {
                painter.end();
                throw std::runtime_error("A impressora recusou uma nova página.");
            }
        }
        painter.save();
        source.paintPage(index, painter);
        painter.restore();
    }
    if (!painter.end())
        throw std::runtime_error("Não foi possível concluir a impressão.");
}

} // namespace

void PagePrinter::print(const engine::PageSource &source, QPrinter &printer, int currentPageNo)
{
    const int count = source.pageCount();
    if (count == 0)
        throw std::runtime_error("O relatório não tem páginas para imprimir.");

    int fromNo = 1;
    int toNo = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        fromNo = printer.fromPage();
        toNo = printer.toPage() > 0 ? printer.toPage() : count;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        fromNo = toNo = qBound(1, currentPageNo, count);
    }
    fromNo = qMax(1, fromNo);
    toNo = qMin(count, toNo);
    if (fromNo > toNo)
        throw std::runtime_error("A faixa de páginas pedida não existe no relatório.");

    QList<int> pages;
    for (int no = fromNo; no <= toNo; ++no)
        pages << no - 1;
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());

    // Print to file: the pages go to a temporary file in the file's folder, which
    // replaces the named file only when it is complete; a failure leaves what was
    // there. A file holds every copy itself; copies the printer does not make itself
    // are repeated here too.
    std::optional<engine::PrinterFileOutput> file;
    try {
        if (engine::PrinterFileOutput::wanted(printer))
            file.emplace(printer);
        const int copies = (printer.supportsMultipleCopies() && !file) ? 1 : qMax(1, printer.copyCount());
        QList<int> sequence;
        if (printer.collateCopies()) {
            for (int c = 0; c < copies; ++c)
                sequence << pages;
        } else {
            for (int index : pages)
                for (int c = 0; c < copies; ++c)
                    sequence << index;
        }
        printer.setFullPage(true);
        paint(source, sequence, file ? file->device() : static_cast<QPagedPaintDevice &>(printer));
        if (file)
            file->commit();
    } catch (const engine::OutputFileError &error) {
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(error.path(), error.reason()).toStdString());
    }
}

} // namespace forms
