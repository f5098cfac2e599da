#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace data {

// The daily text log: one file a day and name in the folder "LogPDV" beside the running
// program, lines in the system's 8-bit encoding ended by CR LF.
class DailyLog
{
public:
    using Clock = std::function<QDateTime()>;

    // folder: where "LogPDV" is made (the running program's folder by default).
    explicit DailyLog(QString folder = {}, Clock clock = {});

    // Appends one line for msg to the file of Nome (or "Notificacoes_") and today.
    // A log folder that cannot be created is ignored silently; any other I/O failure
    // throws std::runtime_error naming the file.
    void save(const QString &msg, const QString &nome) const;

    // The file that save() writes to at the given moment.
    QString filePath(const QString &nome, const QDateTime &now) const;

private:
    QString logFolder() const;

    QString m_folder;
    Clock m_clock;
};

} // namespace data
