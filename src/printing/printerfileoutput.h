#pragma once

#include "outputs/outputfile.h"

#include <QPdfWriter>

class QPrinter;

namespace printing {

// A printer's print-to-file, written in full or not at all: the pages are painted on
// a PDF writer set up as the printer is (title, creator, resolution, PDF version) that
// writes into an OutputFile at the printer's output file name. Nothing reaches that
// name until commit(), after the painter has ended.
class PrinterFileOutput
{
public:
    // Whether the printer prints to a file rather than to a printer.
    static bool wanted(const QPrinter &printer);

    // Throws OutputFileError when the file cannot be written there.
    explicit PrinterFileOutput(const QPrinter &printer);

    QPagedPaintDevice &device() { return m_writer; }
    // Throws OutputFileError; the destination then keeps what it held.
    void commit() { m_file.commit(); }

private:
    outputs::OutputFile m_file;
    QPdfWriter m_writer;
};

} // namespace printing
