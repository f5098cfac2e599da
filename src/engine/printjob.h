#pragma once

class QPrinter;

namespace engine {

class PageSource;

// Prints a finished page source on a printer set up by the caller (usually through a
// print dialog): the job is named "Report", pages are painted from the paper's
// corner, the printer's page range is honoured, and copies are repeated here when the
// printer cannot make them itself. A printer with an output file name gets a PDF file
// written in full or not at all, holding every copy.
class PrintJob
{
public:
    static constexpr const char *kJobName = "Report";

    // Returns the number of pages sent. Throws EngineError when the source is still
    // composing or the printer refuses to start or to feed a page.
    static int print(const PageSource &source, QPrinter &printer);
};

} // namespace engine
