#pragma once

#include <QString>

class QPrintDialog;

namespace forms {

// What a print dialog offers when the user prints to a file: "Report.pdf" in the user's
// documents folder (engine::documentsFolder()), unless a file
// was chosen for this printer before, which is offered again.
class PrintFileDefaults
{
public:
    static constexpr const char *FileName = "Report.pdf";

    static QString defaultFilePath();

    // Call after building the dialog on its printer and before showing it.
    static void apply(QPrintDialog &dialog);
};

} // namespace forms
