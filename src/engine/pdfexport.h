#pragma once

#include <QString>

namespace engine {

class PageSource;

// Writes every page of a finished page source to a PDF file: A4 landscape (or each
// page's own size), fonts embedded as subsets, streams compressed, no encryption.
class PdfExport
{
public:
    // Throws EngineError when the source is still composing, and OutputFileError when
    // the file cannot be written; the file's name then keeps what it held.
    static void write(const PageSource &source, const QString &filePath, const QString &title,
                      const QString &creator);
};

} // namespace engine
