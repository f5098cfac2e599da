#pragma once

#include <QString>

#include <functional>

namespace engine {
class PageSource;
}

namespace forms {

// What a report offers its preview besides printing, each written to a file the user
// names: the report's data as a spreadsheet, and its pages as an archival PDF. Either
// may be missing; the preview then does not offer it. Both throw on failure
// (engine::OutputFileError when the file cannot be written).
struct PreviewExports
{
    std::function<void(const QString &path)> spreadsheet;
    std::function<void(const engine::PageSource &pages, const QString &path)> archivalPdf;
};

} // namespace forms
