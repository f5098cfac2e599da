/*
 * Decides whether a printer prints to a file, and builds the PDF writer that paints into the
 * printer's output file in its place.
 */
#include "printing/printerfileoutput.h"

#include <QPrinter>

namespace printing {

bool PrinterFileOutput::wanted(const QPrinter &printer)
{
    return !printer.outputFileName().isEmpty();
}

// m_writer is given &m_file, so m_file must be built first; the class declares m_file before
// m_writer, and members are built in that order.
PrinterFileOutput::PrinterFileOutput(const QPrinter &printer)
    : m_file(printer.outputFileName())
    , m_writer(&m_file)
{
    m_writer.setTitle(printer.docName());
    m_writer.setCreator(printer.creator());
    m_writer.setResolution(printer.resolution());
    m_writer.setPdfVersion(printer.pdfVersion());
}

} // namespace printing
