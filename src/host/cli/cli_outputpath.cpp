/*
 * Decides which file a command writes and refuses any name that would land on the SQLite database
 * given as --server. outputPath takes --output, or the fallback's name when the option is absent,
 * and passes it through OutputFile::checkTarget. Only for a SQLite server, it then compares the
 * result with the resolved database path plus each companion suffix, and compares any existing
 * file of those names by device and inode. Table commands call workbookWanted first: it says
 * whether xlsx was asked for and refuses --output otherwise.
 */
#include "host/cli/cli_outputpath.h"

#include "host/cli/messages.h"

#include "data/connection.h"
#include "outputs/outputfile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>

#include <sys/stat.h>

namespace cli {

namespace {

// True only when both names exist and stat, which follows links, reports the same device and
// inode; a file that does not exist yet never matches here.
bool sameFile(const QString &a, const QString &b)
{
    struct stat first;
    struct stat second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 && ::stat(QFile::encodeName(b).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The database file's path as the system reaches it (links and ".." resolved).
QString resolvedDatabase(const QString &server)
{
    // realpath with a null buffer allocates its result, hence the free after decoding; it fails
    // for a path that does not exist, and then the absolute path is used without links resolved.
    if (char *real = ::realpath(QFile::encodeName(server).constData(), nullptr)) {
        const QString resolved = QFile::decodeName(real);
        std::free(real);
        return resolved;
    }
    return QFileInfo(server).absoluteFilePath();
}

} // namespace

QString outputPath(const Options &options, const std::function<QString()> &fallback)
{
    const QString name = QStringLiteral("output");
    // A present but empty --output is refused before the fallback is looked at, so an empty value
    // never turns into the default name.
    if (options.has(name) && options.value(name).isEmpty())
        throw UsageError(Messages::tr("--output takes a file name, not an empty text").toStdString());
    // rows calls this without a fallback, so for it --output is mandatory.
    if (!options.has(name) && !fallback)
        throw UsageError(Messages::tr("option --output is required with --format xlsx").toStdString());
    const QString output = options.has(name) ? options.value(name) : fallback();
    // The comparisons below use what checkTarget returns, while the messages quote the name as the
    // user typed it.
    const QString target = outputs::OutputFile::checkTarget(output);
    const QString server = options.value(QStringLiteral("server"));
    if (data::Connection::dialectOf(server) == data::Dialect::Sqlite) {
        // The database and the files SQLite keeps beside it, by name whether or not they
        // exist yet (SQLite would remove or overwrite what is written there), and by
        // identity for another name of the same file.
        const QString database = resolvedDatabase(server);
        // If the target comes out as /data/r01.db-wal for --server /data/r01.db, it is refused by
        // name even before SQLite has created that file; the empty suffix checks the database
        // itself.
        for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            // The identity check uses the unresolved server path, since stat follows links by
            // itself.
            if (target == database + suffix || sameFile(target, server + suffix))
                throw UsageError((suffix.isEmpty() ? Messages::tr("--output \"%1\" is the database file given as --server; choose another file").arg(output)
                                                   : Messages::tr("--output \"%1\" is the database file given as --server or its companion %2; choose another file")
                                                         .arg(output, suffix))
                                     .toStdString());
        }
    }
    return target;
}

bool workbookWanted(const Options &options)
{
    if (options.value(QStringLiteral("format")) == QLatin1String("xlsx"))
        return true;
    // Reaches runReportingErrors as a usage error, which gives exit code 2 before any database
    // work.
    if (options.has(QStringLiteral("output")))
        throw UsageError(Messages::tr("--output goes with --format xlsx; tsv and csv are written to standard output").toStdString());
    return false;
}

} // namespace cli
