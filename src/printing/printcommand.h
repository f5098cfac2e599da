#pragma once

class QPrinter;
class QWidget;

namespace engine {
class PageSource;
}

namespace printing {

// The print command of the report dialogs and of the preview: the report's print
// dialog ("ppPrintDialog") on the caller's printer, offering the page range, the
// current page where there is one, copies, collation, the paper and printing to a file
// (PrintFileDefaults), then the engine's print job with what was chosen there. The
// dialog always opens on all pages, A4 landscape paper and collated copies; the
// printer keeps the rest of the last choice.
class PrintCommand
{
public:
    // report must be composed to the end. currentPageNo is the page shown (1-based), or 0
    // where there is no current page to offer. Returns false when the user cancels.
    // Throws std::runtime_error with the text for the user when the printer or the
    // file fails; a file that was there then stays as it was.
    static bool exec(QWidget *parent, QPrinter &printer, const engine::PageSource &report, int currentPageNo);
};

} // namespace printing
