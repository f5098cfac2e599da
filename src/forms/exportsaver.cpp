#include "forms/exportsaver.h"

#include "engine/outputfileerror.h"
#include "forms/errorbox.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include <exception>

namespace forms {

QString ExportSaver::askFileName(QWidget *parent, const QString &title, const QString &fileName, const QString &filter, const QString &suffix)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    // Qt's own dialog: in Portuguese like the rest, the same on every desktop.
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setObjectName(QLatin1String(DialogName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QDir(folder).filePath(fileName));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void ExportSaver::write(QWidget *parent, const std::function<void()> &writeFile)
{
    try {
        writeFile();
    } catch (const engine::OutputFileError &error) {
        showErrorBox(parent, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(error.path(), error.reason()));
    } catch (const std::exception &error) {
        showErrorBox(parent, QString::fromUtf8(error.what()));
    }
}

void ExportSaver::saveSpreadsheet(QWidget *parent, const PreviewExports &exports)
{
    if (!exports.spreadsheet)
        return;
    const QString path = askFileName(parent, QStringLiteral("Salvar planilha"), QStringLiteral("Report.xlsx"), QStringLiteral("Planilha (*.xlsx)"),
                                     QStringLiteral("xlsx"));
    if (!path.isEmpty())
        write(parent, [&] { exports.spreadsheet(path); });
}

void ExportSaver::saveArchivalPdf(QWidget *parent, const PreviewExports &exports, const engine::PageSource &pages)
{
    if (!exports.archivalPdf)
        return;
    const QString path = askFileName(parent, QStringLiteral("Salvar PDF/A (arquivo)"), QStringLiteral("Report.pdf"), QStringLiteral("PDF/A (*.pdf)"),
                                     QStringLiteral("pdf"));
    if (!path.isEmpty())
        write(parent, [&] { exports.archivalPdf(pages, path); });
}

} // namespace forms
