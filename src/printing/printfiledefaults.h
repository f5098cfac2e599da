#pragma once

#include <QString>

class QPrinter;

namespace printing {

// What a print dialog offers when the user prints to a file: "Report.pdf" in the user's
// documents folder (outputs::documentsFolder()), unless a file was chosen for this
// printer before, which is offered again. The offer is the printer's own output file
// name, which a print dialog shows in its file field when it is built on the printer.
class PrintFileDefaults
{
public:
    static constexpr const char *FileName = "Report.pdf";

    static QString defaultFilePath();

    // Call before building the print dialog on the printer. A printer that prints on
    // paper stays the printer chosen; the file name only takes effect when the user
    // picks printing to a file in the dialog.
    static void apply(QPrinter &printer);
};

} // namespace printing
