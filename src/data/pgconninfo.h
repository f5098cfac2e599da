#pragma once

#include <QString>
#include <QStringList>

namespace data {

// The parts of a PostgreSQL connection text (URI or libpq key=value text) that Qt's
// driver takes as separate settings; everything else travels as connect options.
struct PgConnInfo
{
    QString host;
    int port = 0;
    QString dbname;
    QString user;
    QString password;
    QStringList options; // key=value pairs for the driver's connect options
    bool hasConnectTimeout = false;
};

bool looksLikeConnInfo(const QString &text);
bool isPgUri(const QString &text); // postgresql:// or postgres://
PgConnInfo parsePgConnInfo(const QString &text);

} // namespace data
