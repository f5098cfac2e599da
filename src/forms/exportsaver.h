#pragma once

#include "forms/previewexports.h"

#include <QCoreApplication>

class QWidget;

namespace forms {

// The preview's "Planilha" and "PDF/A (arquivo)": asks for a file name in a save
// dialog, writes the file and shows the error box when it cannot be written, with the
// system's reason in the user's words. The dialog opens on the folder the user last
// saved a file to (kept per user in QSettings; a folder that refused the file is not
// kept), else the documents folder (outputs::documentsFolder()), offering the exports'
// file name ("Report.xlsx" or "Report.pdf" when they name none).
class ExportSaver
{
    Q_DECLARE_TR_FUNCTIONS(forms::ExportSaver)

public:
    // What a save came to: the path written, or the reason it failed (the error box has
    // shown it); both empty when the user cancelled.
    struct Saved
    {
        QString path;
        QString failure;
    };

    static constexpr const char *DialogName = "ExportFileDialog";
    // Where the folder last saved to is kept: QSettings(Organization, Application), key.
    static constexpr const char *SettingsOrganization = "R01";
    static constexpr const char *SettingsApplication = "r01plugin";
    static constexpr const char *FolderKey = "exports/folder";

    static Saved saveSpreadsheet(QWidget *parent, const PreviewExports &exports);
    static Saved saveArchivalPdf(QWidget *parent, const PreviewExports &exports, const engine::PageSource &pages);

    // The system's reason for a failed write in the user's words, where it is one of
    // the usual ones (a read-only disk, a full disk, no permission); else as it came.
    static QString reasonInWords(const QString &systemReason);

private:
    static QString askFileName(QWidget *parent, const QString &title, const QString &fileName, const QString &filter, const QString &suffix);
    static Saved write(QWidget *parent, const QString &path, const std::function<void()> &writeFile);
};

} // namespace forms
