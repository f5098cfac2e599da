#include "reports/r01/statementfile.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <stdexcept>

// Outside any namespace, as Q_INIT_RESOURCE requires: keeps the statement files in a
// program that links this static library.
static void initStatementFiles()
{
    Q_INIT_RESOURCE(r01sql);
}

namespace r01 {

namespace {

QString readWithoutComments(const QString &name)
{
    initStatementFiles();
    QFile file(QStringLiteral(":/r01/sql/%1.sql").arg(name));
    // The files are built in: one missing is a fault of the build, never of the data.
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("statement file missing: " + name.toStdString());
    QString text;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            text += line + QLatin1Char('\n');
    }
    text.chop(1); // the newline the split took from the last line
    return text;
}

} // namespace

QString statementFile(const QString &name)
{
    static QMutex mutex;
    static QHash<QString, QString> read;
    const QMutexLocker lock(&mutex);
    auto found = read.constFind(name);
    if (found == read.constEnd())
        found = read.insert(name, readWithoutComments(name));
    return found.value();
}

} // namespace r01
