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

// Any text (a message, a path, a connection text) with the password part of every
// connection text in it replaced by "***": the userinfo password of a URI
// (scheme://user:secret@) and every password=value, quoted or not, malformed or not.
QString maskConnectionPasswords(const QString &text);

} // namespace data
