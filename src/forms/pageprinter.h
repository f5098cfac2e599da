#pragma once

class QPrinter;

namespace engine {
class PageSource;
}

namespace forms {

// Sends composed pages to a printer or a PDF file: the printer's page range (all, a
// range, or the current page), its copies (the printer's own when it makes them,
// otherwise repeated here, collated or not) and its page order. Each page gets the
// paper size of its own page. A PDF file (the printer's output file name) is written in
// full or not at all: a file already there stays as it was when anything fails. Throws
// std::runtime_error when the printer refuses or the file cannot be written (with the
// system's reason).
class PagePrinter
{
public:
    static void print(const engine::PageSource &source, QPrinter &printer, int currentPageNo);
};

} // namespace forms
