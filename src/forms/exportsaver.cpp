/*
 * Asks where to save an export and writes it. askFileName offers Qt's own save dialog in the
 * folder last written to. write runs the caller's writer and remembers that folder only after
 * success. reasonInWords turns the C library's error text into a short translated reason.
 * saveSpreadsheet and saveArchivalPdf chain these and return an empty Saved when the export is
 * absent or the person cancels; a failure is shown in an error box and also returned in Saved.
 */
#include "forms/exportsaver.h"

#include "outputs/documentsfolder.h"
#include "outputs/outputfileerror.h"
#include "outputs/systemio.h"
#include "forms/errorbox.h"
#include "forms/messages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <exception>

namespace forms {

QString ExportSaver::askFileName(QWidget *parent, const QString &title, const QString &fileName, const QString &filter, const QString &suffix)
{
    QSettings settings{QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication)};
    QString folder = settings.value(QLatin1String(FolderKey)).toString();
    // A remembered folder that no longer exists, or none at all, falls back to the documents
    // folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = outputs::documentsFolder();
    // Qt's own dialog: in Portuguese like the rest, the same on every desktop.
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setObjectName(QLatin1String(DialogName));
    if (parent)
        dialog.setLocale(parent->locale()); // a window would take the process's default
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the suffix appended, e.g. "Vendas" becomes
    // "Vendas.xlsx".
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QDir(folder).filePath(fileName));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) is empty when no file was chosen, which callers treat like a cancel.
    return dialog.selectedFiles().value(0);
}

QString ExportSaver::reasonInWords(const QString &systemReason)
{
    static const struct
    {
        int error;
        const char *words;
    } usual[] = {
        {EROFS, QT_TR_NOOP("the disk or folder is read-only")},
        {EACCES, QT_TR_NOOP("no permission to write there")},
        {EPERM, QT_TR_NOOP("no permission to write there")},
        {ENOSPC, QT_TR_NOOP("no space left on the disk")},
        {EDQUOT, QT_TR_NOOP("the user's disk quota is used up")},
        {EIO, QT_TR_NOOP("the disk could not be read or written")},
        {ENAMETOOLONG, QT_TR_NOOP("the file name is too long")},
    };
    // Compared with the C library's own text for each code, in whatever language it speaks.
    for (const auto &reason : usual) {
        // The match is on the exact text, so a reason outside the table, or worded differently,
        // comes back unchanged from the last line.
        if (systemReason == outputs::systemErrorText(reason.error))
            return tr(reason.words);
    }
    return systemReason;
}

ExportSaver::Saved ExportSaver::write(QWidget *parent, const QString &path, const std::function<void()> &writeFile)
{
    QString failure;
    try {
        writeFile();
        // Only a folder the file went to is offered next time.
        QSettings settings{QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication)};
        settings.setValue(QLatin1String(FolderKey), QFileInfo(path).absolutePath());
        return Saved{path, QString()};
    } catch (const outputs::OutputFileError &error) {
        // A file error's reason is reworded and shown with its path; any other exception's message
        // is shown as it stands.
        failure = reasonInWords(error.reason());
        showErrorBox(parent, Messages::tr("Cannot write the file %1: %2").arg(error.path(), failure));
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
        showErrorBox(parent, failure);
    }
    // An empty path with the failure text tells callers that nothing was written.
    return Saved{QString(), failure};
}

namespace {

QString offeredName(const PreviewExports &exports, const char *suffix)
{
    // An empty base name falls back to "Report", giving e.g. "Report.xlsx".
    const QString base = exports.fileBaseName.isEmpty() ? QStringLiteral("Report") : exports.fileBaseName;
    return base + QLatin1Char('.') + QLatin1String(suffix);
}

} // namespace

ExportSaver::Saved ExportSaver::saveSpreadsheet(QWidget *parent, const PreviewExports &exports)
{
    // Without a writer for this format, nothing is asked and an empty Saved comes back.
    if (!exports.spreadsheet)
        return {};
    const QString path = askFileName(parent, Messages::tr("Save workbook"), offeredName(exports, "xlsx"), Messages::tr("Workbook (*.xlsx)"),
                                     QStringLiteral("xlsx"));
    if (path.isEmpty())
        return {};
    return write(parent, path, [&] { exports.spreadsheet(path); });
}

ExportSaver::Saved ExportSaver::saveArchivalPdf(QWidget *parent, const PreviewExports &exports, const engine::PageSource &pages)
{
    if (!exports.archivalPdf)
        return {};
    const QString path = askFileName(parent, Messages::tr("Save PDF/A (archive)"), offeredName(exports, "pdf"), QStringLiteral("PDF/A (*.pdf)"),
                                     QStringLiteral("pdf"));
    if (path.isEmpty())
        return {};
    return write(parent, path, [&] { exports.archivalPdf(pages, path); });
}

} // namespace forms
