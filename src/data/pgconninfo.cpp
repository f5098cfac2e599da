#include "data/pgconninfo.h"

#include "data/databaseerror.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace data {

namespace {

void assign(PgConnInfo &info, const QString &key, const QString &value)
{
    const QString k = key.toLower();
    if (k == QLatin1String("host") || k == QLatin1String("hostaddr"))
        info.host = value;
    else if (k == QLatin1String("port"))
        info.port = value.toInt();
    else if (k == QLatin1String("dbname"))
        info.dbname = value;
    else if (k == QLatin1String("user"))
        info.user = value;
    else if (k == QLatin1String("password"))
        info.password = value;
    else {
        if (k == QLatin1String("connect_timeout"))
            info.hasConnectTimeout = true;
        info.options << k + QLatin1Char('=') + value;
    }
}

PgConnInfo parseUri(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) // Qt's text quotes the whole URI; the error masks its password
        throw DatabaseError(QStringLiteral("Cannot connect"), QStringLiteral("malformed PostgreSQL URI: %1").arg(url.errorString()));
    PgConnInfo info;
    info.host = url.host();
    info.port = url.port(0);
    info.dbname = url.path().mid(1);
    info.user = url.userName();
    info.password = url.password();
    const QUrlQuery query(url);
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
        assign(info, key, value);
    return info;
}

PgConnInfo parseKeyValues(const QString &text)
{
    PgConnInfo info;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] { while (i < n && text.at(i).isSpace()) ++i; };
    while (true) {
        skipBlanks();
        if (i >= n)
            break;
        const qsizetype keyStart = i;
        while (i < n && text.at(i) != QLatin1Char('=') && !text.at(i).isSpace())
            ++i;
        const QString key = text.mid(keyStart, i - keyStart);
        skipBlanks();
        if (i >= n || text.at(i) != QLatin1Char('='))
            throw DatabaseError(QStringLiteral("Cannot connect"), QStringLiteral("malformed connection text near \"%1\"").arg(key));
        ++i;
        skipBlanks();
        QString value;
        if (i < n && text.at(i) == QLatin1Char('\'')) {
            ++i;
            while (i < n && text.at(i) != QLatin1Char('\'')) {
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += text.at(i++);
            }
            if (i >= n)
                throw DatabaseError(QStringLiteral("Cannot connect"), QStringLiteral("unterminated quoted value in connection text"));
            ++i;
        } else {
            while (i < n && !text.at(i).isSpace()) {
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += text.at(i++);
            }
        }
        assign(info, key, value);
    }
    return info;
}

} // namespace

bool looksLikeConnInfo(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(host|hostaddr|port|dbname|user|password|service|sslmode)\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

bool isPgUri(const QString &text)
{
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString maskConnectionPasswords(const QString &text)
{
    // userinfo: up to the last "@" of the same word, so an unencoded "@" in the
    // password is masked too.
    static const QRegularExpression uriPassword(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://[^/?#@\\s:\"']*:)[^\\s\"']*@"));
    static const QRegularExpression keyPassword(QStringLiteral("(\\bpassword\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'?|[^\\s&;\"]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(uriPassword, QStringLiteral("\\1***@"));
    masked.replace(keyPassword, QStringLiteral("\\1***"));
    return masked;
}

PgConnInfo parsePgConnInfo(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (isPgUri(trimmed))
        return parseUri(trimmed);
    return parseKeyValues(trimmed);
}

} // namespace data
