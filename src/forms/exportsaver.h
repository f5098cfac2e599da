#pragma once

#include "forms/previewexports.h"

class QWidget;

namespace forms {

// The preview's "Planilha" and "PDF/A (arquivo)": asks for a file name in a save
// dialog (the documents folder, "Report.xlsx" or "Report.pdf" offered), writes the file
// and shows the error box when it cannot be written. Cancelling writes nothing.
class ExportSaver
{
public:
    static constexpr const char *DialogName = "ExportFileDialog";

    static void saveSpreadsheet(QWidget *parent, const PreviewExports &exports);
    static void saveArchivalPdf(QWidget *parent, const PreviewExports &exports, const engine::PageSource &pages);

private:
    static QString askFileName(QWidget *parent, const QString &title, const QString &fileName, const QString &filter, const QString &suffix);
    static void write(QWidget *parent, const std::function<void()> &writeFile);
};

} // namespace forms
