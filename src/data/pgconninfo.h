#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace data {

// The parts of a PostgreSQL connection text (URI or libpq key=value text) that Qt's
// driver takes as separate settings; every other keyword travels as a connect option.
// Every part is decoded: a value is only ever a value, never more keywords.
struct PgConnInfo
{
    QString host;
    int port = 0;
    QString dbname;
    QString user;
    QString password;
    QList<std::pair<QString, QString>> options; // keyword and decoded value, in order
    bool hasConnectTimeout = false;
};

bool looksLikeConnInfo(const QString &text);
bool isPgUri(const QString &text); // postgresql:// or postgres://
// Throws DatabaseError naming the malformed part in our own words; no error text
// repeats any part of the connection text.
PgConnInfo parsePgConnInfo(const QString &text);

// The options as the text of QSqlDatabase::setConnectOptions: each value quoted as
// libpq's key=value syntax wants it, so no value can add a keyword. Qt's driver turns
// every ";" into a blank, so a value holding one is refused (DatabaseError).
QString driverConnectOptions(const QList<std::pair<QString, QString>> &options);

// Any text (a message, a path, a connection text) with the password part of every
// connection text in it replaced by "***": the userinfo password of a URI
// (scheme://user:secret@) and every password=value, quoted or not, malformed or not.
QString maskConnectionPasswords(const QString &text);

} // namespace data
