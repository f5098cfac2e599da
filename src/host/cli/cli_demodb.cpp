// r01 demo-db: builds the demo stand-in of the suite's database on a new SQLite file or
// a PostgreSQL server, with realistic days of slaughter.
#include "host/cli/cli_demodb.h"

#include "startup/installedfolder.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/pgconninfo.h"
#include "startup/rolepasswordsetting.h"
#include "startup/settingsfile.h"
#include "hostdbsetup/demogenerator.h"
#include "hostdbsetup/schemainstaller.h"
#include "hostdb/sqliteroutines.h"
#include "outputs/pathwriteroutputfile.h"
#include "outputs/systemio.h"
#include "host/cli/messages.h"
#include "host/cli/terminaltext.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

// The demo installation's settings file beside the program; the environment wins.
const char *const DemoSettingsFile = "r01-demo.conf";

QString demoSettingsPath()
{
    return QDir(startup::installedFolder(QCoreApplication::applicationDirPath(), QLatin1String(DemoSettingsFile), QStringLiteral(R01_DEMO_FROM_PROGRAM)))
        .filePath(QLatin1String(DemoSettingsFile));
}

QString demoSetting(const char *key)
{
    return startup::settingFromFile(demoSettingsPath(), QLatin1String(key));
}

// Where a password setting came from, never its value: the summary's line for the role's
// password (role) or the login's.
QString passwordSource(bool role, const char *variable, const char *settingKey, bool fromEnv)
{
    if (fromEnv)
        return (role ? Messages::tr("role password: set in the environment variable %1") : Messages::tr("login password: set in the environment variable %1"))
            .arg(QLatin1String(variable));
    return (role ? Messages::tr("role password: set in the line %1= of %2") : Messages::tr("login password: set in the line %1= of %2"))
        .arg(QLatin1String(settingKey), QDir::toNativeSeparators(demoSettingsPath()));
}

struct Arguments
{
    QString server;
    hostdb::DemoOptions options;
    bool replace = false;
};

bool parseNumber(const QString &text, qint64 low, qint64 high, qint64 &value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && value >= low && value <= high;
}

QString parse(const QStringList &args, Arguments &parsed)
{
    QStringList seen;
    for (int i = 0; i < args.size(); ++i) {
        const QString &name = args.at(i);
        if (seen.contains(name))
            return Messages::tr("option %1 is given more than once").arg(name);
        seen << name;
        if (name == QLatin1String("--replace")) {
            parsed.replace = true;
            continue;
        }
        if (i + 1 >= args.size() && name.startsWith(QLatin1String("--")))
            return Messages::tr("option %1 needs a value").arg(name);
        if (i + 1 >= args.size())
            return Messages::tr("unexpected argument \"%1\"").arg(name);
        const QString value = args.at(++i);
        qint64 number = 0;
        if (name == QLatin1String("--server")) {
            parsed.server = value;
        } else if (name == QLatin1String("--seed")) {
            if (!parseNumber(value, 0, std::numeric_limits<qint64>::max(), number))
                return Messages::tr("--seed takes a whole number of 0 or more");
            parsed.options.seed = quint64(number);
        } else if (name == QLatin1String("--head")) {
            if (!parseNumber(value, 12, 1000000, number))
                return Messages::tr("--head takes a head count from 12 to 1000000");
            parsed.options.headPerDay = int(number);
        } else if (name == QLatin1String("--days")) {
            if (!parseNumber(value, 1, 366, number))
                return Messages::tr("--days takes a number of days from 1 to 366");
            parsed.options.days = int(number);
        } else if (name.startsWith(QLatin1String("--"))) {
            return Messages::tr("option %1 does not apply to demo-db").arg(name);
        } else {
            return Messages::tr("unexpected argument \"%1\"").arg(name);
        }
    }
    if (parsed.server.trimmed().isEmpty())
        return Messages::tr("--server TARGET is required (a new SQLite file or a PostgreSQL URI)");
    return {};
}

QString fromEnvironment(const char *variable, const char *settingKey, bool &fromEnv)
{
    const QString value = qEnvironmentVariable(variable);
    fromEnv = !value.isEmpty();
    if (fromEnv)
        return value;
    const QString setting = demoSetting(settingKey);
    if (setting.isEmpty())
        throw std::runtime_error(Messages::tr("no %1: set %2 or the line %1= of %3 beside the r01 program")
                                     .arg(QLatin1String(settingKey), QLatin1String(variable), QLatin1String(DemoSettingsFile))
                                     .toStdString());
    return setting;
}

// Whether what stands at the path may be replaced: a regular file (not a link, a FIFO
// or a device) that holds an SQLite database (its header, or nothing at all, which
// SQLite takes for an empty database). Empty when it may; otherwise why not.
QString whyNotReplaceable(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::lstat(name.constData(), &status) != 0)
        return outputs::systemErrorText(errno);
    if (S_ISLNK(status.st_mode))
        return Messages::tr("it is a symbolic link, not an SQLite database file");
    if (!S_ISREG(status.st_mode))
        return Messages::tr("it is not a regular file (a folder, a FIFO, a device or a socket)");
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return outputs::systemErrorText(errno);
    static const char header[] = "SQLite format 3"; // and its terminating NUL: 16 bytes
    char start[sizeof header] = {};
    const ssize_t got = ::read(fd, start, sizeof start);
    ::close(fd);
    if (got == 0)
        return {};
    if (got != ssize_t(sizeof start) || std::memcmp(start, header, sizeof header) != 0)
        return Messages::tr("it is not an SQLite database file");
    return {};
}

// The passwords the demo database is made with, and whether each came from the
// environment (else from the demo settings file).
struct DemoPasswords
{
    QString role;
    QString login;
    bool roleFromEnv = false;
    bool loginFromEnv = false;
};

DemoPasswords demoPasswords()
{
    DemoPasswords passwords;
    passwords.role = fromEnvironment("R01_ROLE_PASSWORD", "role_password", passwords.roleFromEnv);
    passwords.login = fromEnvironment("R01_PASSWORD", "login_password", passwords.loginFromEnv);
    return passwords;
}

// The schemas, the demo user's login and the days, on the database at databasePath.
// Nothing, with one line on err, when the database holds the schemas already and
// --replace was not given; a DatabaseError when the database fails.
std::optional<hostdb::DemoSummary> fillDatabase(const QString &databasePath, const Arguments &parsed, const DemoPasswords &passwords,
                                                bool postgres, QTextStream &err)
{
    data::Connection connection(QStringLiteral("demo-db"));
    connection.setParam(QLatin1String(data::Connection::DatabaseParam), databasePath);
    if (!postgres)
        connection.setParam(QLatin1String(data::Connection::UserNameParam), parsed.options.demoUser);
    connection.open();
    // The file being built is temporary until it replaces the named one, so a rollback
    // journal on the disk would protect nothing: kept in memory, there is no -journal
    // file beside it for a signal to leave behind (tst_hostdb: demoDbSignalLeavesNothing).
    if (!postgres)
        connection.executeScript(QStringLiteral("PRAGMA journal_mode = MEMORY;"));
    hostdb::grantOwnerRights(connection);
    if (hostdb::SchemaInstaller::isInstalled(connection) && !parsed.replace) {
        err << Messages::tr("r01 demo-db: the database already holds the suite's schemas; use --replace to overwrite them") << "\n";
        return std::nullopt;
    }
    hostdb::SchemaInstaller::install(connection, passwords.role, parsed.replace);
    hostdb::SchemaInstaller::createLogin(connection, parsed.options.demoUser, passwords.login);
    return hostdb::DemoGenerator(parsed.options).write(connection);
}

// What was made and where the passwords came from, never their values.
void printSummary(QTextStream &out, const Arguments &parsed, const DemoPasswords &passwords, const hostdb::DemoSummary &summary,
                  qint64 elapsedMs, bool postgres)
{
    out << "  " << Messages::tr("days: %1 up to %2, seed %3").arg(summary.days).arg(parsed.options.lastDay.toString(QStringLiteral("dd/MM/yyyy"))).arg(parsed.options.seed)
        << "\n  "
        << Messages::tr("lots: %1, head: %2, guides: %3, animal records: %4 (%5 ms)")
               .arg(summary.lots)
               .arg(summary.head)
               .arg(summary.guides)
               .arg(summary.animalRecords)
               .arg(elapsedMs)
        << "\n  " << Messages::tr("user: %1").arg(parsed.options.demoUser) << "\n";
    if (postgres)
        out << "  " << passwordSource(false, "R01_PASSWORD", "login_password", passwords.loginFromEnv) << "\n";
    out << "  " << passwordSource(true, "R01_ROLE_PASSWORD", "role_password", passwords.roleFromEnv) << "\n";
    // The reports on this database need that role password where the programs read it.
    const QStringList settingsFiles = startup::RolePasswordSetting::settingsFiles();
    if (!settingsFiles.isEmpty())
        out << "  "
            << Messages::tr("to report on it, write that role password in the line role_password= of %1 (the installation's settings "
                            "file), or set it in R01_ROLE_PASSWORD")
                   .arg(TerminalText::line(QDir::toNativeSeparators(settingsFiles.last())))
            << "\n";
}

} // namespace

int runDemoDb(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    Arguments parsed;
    if (const QString problem = parse(args, parsed); !problem.isEmpty()) {
        err << Messages::tr("r01 demo-db: %1 (see r01 --help)").arg(TerminalText::line(problem)) << "\n";
        return 2;
    }
    DemoPasswords passwords;
    try {
        passwords = demoPasswords();
    } catch (const std::exception &error) {
        err << "r01 demo-db: " << TerminalText::line(data::maskConnectionPasswords(QString::fromUtf8(error.what()))) << "\n";
        return 1;
    }
    const bool postgres = data::Connection::dialectOf(parsed.server) == data::Dialect::Postgres;
    const QString path = parsed.server;
    const QString shownPath = data::maskConnectionPasswords(path);

    // SQLite: the database is built in a temporary file beside the named one, which it
    // replaces only once complete; a failure leaves the named file as it was.
    std::unique_ptr<outputs::PathWriterOutputFile> file;
    QString databasePath = path;
    if (!postgres) {
        struct stat status;
        const bool exists = ::lstat(QFile::encodeName(path).constData(), &status) == 0;
        if (exists && !parsed.replace) {
            err << Messages::tr("r01 demo-db: %1 already exists; use --replace to overwrite it").arg(TerminalText::line(shownPath)) << "\n";
            return 1;
        }
        if (exists) {
            if (const QString why = whyNotReplaceable(path); !why.isEmpty()) {
                err << Messages::tr("r01 demo-db: cannot replace %1: %2").arg(TerminalText::line(shownPath), why) << "\n";
                return 1;
            }
        }
        try {
            file = std::make_unique<outputs::PathWriterOutputFile>(path);
        } catch (const std::exception &error) {
            err << "r01 demo-db: " << TerminalText::line(data::maskConnectionPasswords(QString::fromUtf8(error.what()))) << "\n";
            return 1;
        }
        databasePath = file->writePath();
    }
    // What SQLite may leave beside the file it writes, removed when the file is given up.
    const auto removeCompanions = [&databasePath] {
        for (const char *suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(databasePath + QLatin1String(suffix));
    };

    QElapsedTimer timer;
    timer.start();
    hostdb::DemoSummary summary;
    try {
        const std::optional<hostdb::DemoSummary> filled = fillDatabase(databasePath, parsed, passwords, postgres, err);
        if (!filled)
            return 1;
        summary = *filled;
    } catch (const data::DatabaseError &error) {
        err << "r01 demo-db: " << TerminalText::line(error.message()) << "\n";
        removeCompanions(); // the half-made file itself goes with `file`
        return 1;
    }
    if (file) {
        try {
            file->commit();
        } catch (const std::exception &error) {
            err << "r01 demo-db: " << TerminalText::line(data::maskConnectionPasswords(QString::fromUtf8(error.what()))) << "\n";
            removeCompanions();
            return 1;
        }
    }

    out << (postgres ? Messages::tr("Demo database ready: PostgreSQL server") : Messages::tr("Demo database ready: %1").arg(TerminalText::line(shownPath))) << "\n";
    printSummary(out, parsed, passwords, summary, timer.elapsed(), postgres);
    return 0;
}

} // namespace cli
