#include "support/workbookreader.h"
#include "support/patience.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace testsupport {

QString pythonWithOpenpyxl()
{
    static const QString found = [] {
        for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
            if (!candidate.isEmpty() && QFileInfo::exists(candidate)
                && QProcess::execute(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")}) == 0)
                return candidate;
        }
        return QString();
    }();
    return found;
}

QJsonArray readWorkbook(const QString &path)
{
    QProcess process;
    process.start(pythonWithOpenpyxl(), {QStringLiteral(R01_TEST_SUPPORT_DIR "/readworkbook.py"), path});
    if (!process.waitForFinished(testsupport::ProcessWaitMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("readworkbook.py: %s", process.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object().value(QLatin1String("sheets")).toArray();
}

} // namespace testsupport
