#pragma once

#include <QString>

#include <functional>

namespace engine {
class BackgroundComposition;
class PageSource;
}

namespace outputs {

class PageFeed;
class PdfArchive;

// Writes every page of a report to a PDF file: A4 landscape (or each page's own size),
// fonts embedded as subsets, streams compressed, no encryption.
class PdfExport
{
public:
    // How far the writing is: pages composed so far while composition goes on, then
    // pages written of all. Either may be left empty.
    struct Progress
    {
        std::function<void(int pages)> composed;
        std::function<void(int pages, int total)> written;
    };

    // Every page of a finished page source. Throws engine::EngineError when the source is
    // still composing, and OutputFileError when the file cannot be written; the file's
    // name then keeps what it held.
    // With an archive, the file is PDF/A-1b and carries the archive's XMP metadata; the
    // pages are the same. written, when given, is told after each page.
    static void write(const engine::PageSource &source, const QString &filePath, const QString &title,
                      const QString &creator, const PdfArchive *archive = nullptr,
                      const std::function<void(int pages, int total)> &written = {});

    // Every page of a report being composed on its own thread, each written as soon as it
    // is closed, while the next ones are composed. Throws what composition throws, and
    // as above; the file's name keeps what it held on any failure.
    static void write(engine::BackgroundComposition &composition, const QString &filePath, const QString &title,
                      const QString &creator, const PdfArchive *archive = nullptr, const Progress &progress = {});

private:
    static void writeFeed(PageFeed &feed, const QString &filePath, const QString &title, const QString &creator,
                          const PdfArchive *archive, const std::function<void(int done)> &painted);
};

} // namespace outputs
