#include "forms/exportsaver.h"

#include "outputs/documentsfolder.h"
#include "outputs/outputfileerror.h"
#include "forms/errorbox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include <exception>

namespace forms {

QString ExportSaver::askFileName(QWidget *parent, const QString &title, const QString &fileName, const QString &filter, const QString &suffix)
{
    QSettings settings{QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication)};
    QString folder = settings.value(QLatin1String(FolderKey)).toString();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = outputs::documentsFolder();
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
    const QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty())
        settings.setValue(QLatin1String(FolderKey), QFileInfo(path).absolutePath());
    return path;
}

bool ExportSaver::write(QWidget *parent, const std::function<void()> &writeFile)
{
    try {
        writeFile();
        return true;
    } catch (const outputs::OutputFileError &error) {
        showErrorBox(parent, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(error.path(), error.reason()));
    } catch (const std::exception &error) {
        showErrorBox(parent, QString::fromUtf8(error.what()));
    }
    return false;
}

namespace {

QString offeredName(const PreviewExports &exports, const char *suffix)
{
    const QString base = exports.fileBaseName.isEmpty() ? QStringLiteral("Report") : exports.fileBaseName;
    return base + QLatin1Char('.') + QLatin1String(suffix);
}

} // namespace

QString ExportSaver::saveSpreadsheet(QWidget *parent, const PreviewExports &exports)
{
    if (!exports.spreadsheet)
        return {};
    const QString path = askFileName(parent, QStringLiteral("Salvar planilha"), offeredName(exports, "xlsx"), QStringLiteral("Planilha (*.xlsx)"),
                                     QStringLiteral("xlsx"));
    if (path.isEmpty() || !write(parent, [&] { exports.spreadsheet(path); }))
        return {};
    return path;
}

QString ExportSaver::saveArchivalPdf(QWidget *parent, const PreviewExports &exports, const engine::PageSource &pages)
{
    if (!exports.archivalPdf)
        return {};
    const QString path = askFileName(parent, QStringLiteral("Salvar PDF/A (arquivo)"), offeredName(exports, "pdf"), QStringLiteral("PDF/A (*.pdf)"),
                                     QStringLiteral("pdf"));
    if (path.isEmpty() || !write(parent, [&] { exports.archivalPdf(pages, path); }))
        return {};
    return path;
}

} // namespace forms
