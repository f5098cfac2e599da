#pragma once

#include <QString>

#include <functional>

namespace engine {
class PageSource;
}

namespace outputs {

class PdfArchive;

// Writes every page of a finished page source to a PDF file: A4 landscape (or each
// page's own size), fonts embedded as subsets, streams compressed, no encryption.
class PdfExport
{
public:
    // Throws engine::EngineError when the source is still composing, and OutputFileError when
    // the file cannot be written; the file's name then keeps what it held.
    // With an archive, the file is PDF/A-1b and carries the archive's XMP metadata; the
    // pages are the same. written, when given, is told after each page.
    static void write(const engine::PageSource &source, const QString &filePath, const QString &title,
                      const QString &creator, const PdfArchive *archive = nullptr,
                      const std::function<void(int pages, int total)> &written = {});
};

} // namespace outputs
