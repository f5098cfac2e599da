#include "host/cli/cli_outputpath.h"

#include "data/connection.h"
#include "engine/outputfile.h"

#include <QFile>

#include <sys/stat.h>

namespace cli {

namespace {

bool sameFile(const QString &a, const QString &b)
{
    struct stat first;
    struct stat second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 && ::stat(QFile::encodeName(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

QString outputPath(const Options &options, const std::function<QString()> &fallback)
{
    const QString name = QStringLiteral("output");
    if (options.has(name) && options.value(name).isEmpty())
        throw UsageError("--output takes a file name, not an empty text");
    if (!options.has(name) && !fallback)
        throw UsageError("option --output is required with --format xlsx");
    const QString output = options.has(name) ? options.value(name) : fallback();
    const QString target = engine::OutputFile::checkTarget(output);
    const QString server = options.value(QStringLiteral("server"));
    if (data::Connection::dialectOf(server) == data::Dialect::Sqlite) {
        for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            if (sameFile(target, server + suffix))
                throw UsageError(QStringLiteral("--output \"%1\" is the database file given as --server; choose another file").arg(output).toStdString());
        }
    }
    return target;
}

bool workbookWanted(const Options &options)
{
    if (options.value(QStringLiteral("format")) == QLatin1String("xlsx"))
        return true;
    if (options.has(QStringLiteral("output")))
        throw UsageError("--output goes with --format xlsx; tsv and csv are written to standard output");
    return false;
}

} // namespace cli
