#pragma once

class QPrinter;

namespace engine {
class PageSource;
}

namespace printing {

// Prints a finished page source on a printer set up by the caller (usually through a
// print dialog): the printer's page range (all pages, a range clipped to the report, or
// the current page) and page order are honoured, and copies the printer cannot make
// itself are repeated here, collated or not. Each page goes on paper of its own size
// and is painted from the paper's corner. A printer with an output file name gets a PDF
// file written in full or not at all, holding every copy. The job is named after the
// printer's document name, "Report" when it has none.
class PrintJob
{
public:
    static constexpr const char *kJobName = "Report";

    // currentPageNo (1-based) is the page sent when the printer asks for the current
    // page. Returns the number of pages sent. Throws engine::EngineError when the source is still
    // composing or has no pages, when the range holds no page of the report, or when the
    // printer refuses to start, to feed a page or to finish; OutputFileError when the
    // file cannot be written, and the file's name then keeps what it held.
    static int print(const engine::PageSource &source, QPrinter &printer, int currentPageNo = 1);
};

} // namespace printing
