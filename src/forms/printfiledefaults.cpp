#include "forms/printfiledefaults.h"

#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace forms {

QString PrintFileDefaults::defaultFilePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QLatin1String(FileName));
}

void PrintFileDefaults::apply(QPrintDialog &dialog)
{
    QPrinter *printer = dialog.printer();
    if (!printer || !printer->outputFileName().isEmpty())
        return; // the file chosen last time is offered again
    const QString path = defaultFilePath();
    // The dialog fills its file field from the printer when it is built, with a name of
    // its own when the printer has none; the field is what it hands back when the user
    // prints to a file, whichever printer was chosen first.
    if (auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
        field->setText(QDir::toNativeSeparators(path));
    if (printer->outputFormat() == QPrinter::PdfFormat)
        printer->setOutputFileName(path); // no printer but the file: the file is the default
}

} // namespace forms
