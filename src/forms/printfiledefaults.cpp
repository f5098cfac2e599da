#include "forms/printfiledefaults.h"

#include "engine/documentsfolder.h"

#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace forms {

QString PrintFileDefaults::defaultFilePath()
{
    return QDir(engine::documentsFolder()).filePath(QLatin1String(FileName));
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
