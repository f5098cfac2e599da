/*
 * Appends one line per save() call to a file named by a prefix and the clock's date (yyMMdd),
 * under LogPDV in the given folder or the program's folder. The clock is injectable, so both the
 * file name and the line's timestamp can be fixed from outside.
 */
#include "data/dailylog.h"

#include "data/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <stdexcept>

namespace data {

DailyLog::DailyLog(QString folder, Clock clock)
    : m_folder(std::move(folder))
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

QString DailyLog::logFolder() const
{
    const QString base = m_folder.isEmpty() ? QCoreApplication::applicationDirPath() : m_folder;
    return QDir(base).filePath(QStringLiteral("LogPDV"));
}

QString DailyLog::filePath(const QString &nome, const QDateTime &now) const
{
    // An empty name uses the prefix "Notificacoes_"; the date comes from the same moment as the
    // line's timestamp.
    const QString prefix = nome.isEmpty() ? QStringLiteral("Notificacoes_") : nome;
    return QDir(logFolder()).filePath(prefix + now.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".txt"));
}

void DailyLog::save(const QString &msg, const QString &nome) const
{
    const QDateTime now = m_clock();
    if (!QDir().mkpath(logFolder()))
        return; // no log folder, no log: by design nothing is reported
    QString text;
    // A message containing INICIO is written without a timestamp; one containing FIM gets a blank
    // line after it. A message with both is treated as INICIO, since that test comes first.
    if (msg.contains(QLatin1String("INICIO")))
        text = msg + QStringLiteral("\r\n");
    else if (msg.contains(QLatin1String("FIM")))
        text = msg + QStringLiteral("\r\n\r\n");
    else
        text = now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" - ") + msg + QStringLiteral("\r\n");

    const QString path = filePath(nome, now);
    QFile file(path);
    // Append creates the file when missing and writes at its end.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error(Messages::tr("Cannot open log file %1: %2").arg(path, file.errorString()).toStdString());
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(text);
    // A short write counts as a failure, as does a failed flush.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error(Messages::tr("Cannot write log file %1: %2").arg(path, file.errorString()).toStdString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(Messages::tr("Cannot close log file %1: %2").arg(path, file.errorString()).toStdString());
}

} // namespace data
