#include "printing/printcommand.h"

#include "outputs/outputfileerror.h"
#include "engine/pagesource.h"
#include "printing/printjob.h"
#include "printing/printfiledefaults.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <stdexcept>

namespace printing {

bool PrintCommand::exec(QWidget *parent, QPrinter &printer, const engine::PageSource &report, int currentPageNo)
{
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
        | QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
    if (currentPageNo > 0)
        options |= QAbstractPrintDialog::PrintCurrentPage;
    // Every print starts from the whole report: the printer, the copies and the file are
    // kept from the last print, the pages chosen then are not (tst_printform
    // printStartsFromAllPages).
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    // A dialog of its own for every print: one kept from an earlier print would put back
    // that print's file name (tst_r01dialog secondRunKeepsLogoAndRecomputes prints twice
    // in one dialog).
    PrintFileDefaults::apply(printer);
    // The report's paper and collated copies, as the dialog then offers them: a queue
    // whose own paper is Letter would otherwise shrink the A4 landscape pages to fit it,
    // and copies would come page by page. What the user chooses in the dialog wins.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setCollateCopies(true);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ppPrintDialog"));
    dialog.setOptions(options);
    dialog.setMinMax(1, report.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    try {
        PrintJob::print(report, printer, qMax(1, currentPageNo));
    } catch (const outputs::OutputFileError &error) {
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(error.path(), error.reason()).toStdString());
    } catch (const engine::EngineError &error) {
        throw std::runtime_error(QStringLiteral("Não foi possível imprimir o relatório: %1").arg(error.message()).toStdString());
    }
    return true;
}

} // namespace printing
