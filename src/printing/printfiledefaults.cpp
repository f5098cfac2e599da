#include "printing/printfiledefaults.h"

#include "outputs/documentsfolder.h"

#include <QDir>
#include <QPrinter>

namespace printing {

QString PrintFileDefaults::defaultFilePath()
{
    return QDir(outputs::documentsFolder()).filePath(QLatin1String(FileName));
}

void PrintFileDefaults::apply(QPrinter &printer)
{
    if (!printer.outputFileName().isEmpty())
        return; // the file chosen last time is offered again
    // A name ending in ".pdf" turns the printer into a PDF printer; one that was printing
    // on paper is put back on the same printer, which keeps the file name (tst_printform
    // printFileDefaults). The dialog offers that name, hands it back when the user prints
    // to a file, and clears it when a printer is chosen.
    const QString chosenPrinter = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    printer.setOutputFileName(defaultFilePath());
    if (!chosenPrinter.isEmpty())
        printer.setPrinterName(chosenPrinter);
}

} // namespace printing
