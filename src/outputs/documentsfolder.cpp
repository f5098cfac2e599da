/*
 * Picks the documents folder, creating it if needed, or else the home folder.
 */
#include "outputs/documentsfolder.h"

#include <QDir>
#include <QStandardPaths>

namespace outputs {

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also succeeds when the folder already exists.
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::homePath();
}

} // namespace outputs
