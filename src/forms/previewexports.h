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
// (outputs::OutputFileError when the file cannot be written).
struct PreviewExports
{
    // The name the save dialogs offer, without its suffix: the report, its day and line
    // ("R01 2026-12-15 linha 101"); "Report" when empty.
    QString fileBaseName;

    std::function<void(const QString &path)> spreadsheet;
    std::function<void(const engine::PageSource &pages, const QString &path)> archivalPdf;
};

} // namespace forms
