#pragma once

#include "forms/previewexports.h"

class QWidget;

namespace forms {

// The preview's "Planilha" and "PDF/A (arquivo)": asks for a file name in a save
// dialog, writes the file and shows the error box when it cannot be written. The dialog
// opens on the folder the user saved to last (kept per user in QSettings), else the
// documents folder (outputs::documentsFolder()), offering the exports' file name
// ("Report.xlsx" or "Report.pdf" when they name none). Each returns the path written,
// empty when the user cancelled or the file could not be written.
class ExportSaver
{
public:
    static constexpr const char *DialogName = "ExportFileDialog";
    // Where the folder last saved to is kept: QSettings(Organization, Application), key.
    static constexpr const char *SettingsOrganization = "R01";
    static constexpr const char *SettingsApplication = "r01plugin";
    static constexpr const char *FolderKey = "exports/folder";

    static QString saveSpreadsheet(QWidget *parent, const PreviewExports &exports);
    static QString saveArchivalPdf(QWidget *parent, const PreviewExports &exports, const engine::PageSource &pages);

private:
    static QString askFileName(QWidget *parent, const QString &title, const QString &fileName, const QString &filter, const QString &suffix);
    static bool write(QWidget *parent, const std::function<void()> &writeFile);
};

} // namespace forms
