#include "data/pgconninfo.h"

#include "data/databaseerror.h"
#include "data/messages.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <QUrl>

namespace data {

namespace {

// Every parse error ends here; being noreturn, it can close a branch of a function that must
// otherwise return a value, as in portNumber.
[[noreturn]] void malformed(const QString &what)
{
    throw DatabaseError(Messages::tr("Cannot connect"), what);
}

[[noreturn]] void malformedUri(const QString &what)
{
    malformed(Messages::tr("malformed PostgreSQL URI: %1").arg(what));
}

// A keyword is a letter or underscore followed by letters, digits or underscores, so "ssl-mode" or
// "1x" are refused.
bool isKeyword(const QString &key)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(key).hasMatch();
}

// A port as libpq takes it: a whole number from 1 to 65535.
int portNumber(const QString &text, const QString &where)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    // An empty text fails toInt first, so front() and back() are only reached on a non-empty one;
    // the digit checks at both ends refuse text that toInt might still accept, such as a sign
    // ("+5432") or blanks around the digits.
    if (!ok || port < 1 || port > 65535 || !text.front().isDigit() || !text.back().isDigit())
        malformed(Messages::tr("%1 is not a number from 1 to 65535").arg(where));
    return port;
}

void assign(PgConnInfo &info, const QString &key, const QString &value, const QString &where)
{
    // Keywords match case-insensitively and are stored lowered; host and hostaddr both land in
    // host, so the later one wins, and an empty port value leaves port 0 instead of failing.
    const QString k = key.toLower();
    if (k == QLatin1String("host") || k == QLatin1String("hostaddr"))
        info.host = value;
    else if (k == QLatin1String("port"))
        info.port = value.isEmpty() ? 0 : portNumber(value, where);
    else if (k == QLatin1String("dbname"))
        info.dbname = value;
    else if (k == QLatin1String("user"))
        info.user = value;
    else if (k == QLatin1String("password"))
        info.password = value;
    else {
        // connect_timeout still travels as an option; the flag only records that one was given.
        if (k == QLatin1String("connect_timeout"))
            info.hasConnectTimeout = true;
        // Unknown keywords are kept in their order with any repeats, so they reach the driver as
        // written.
        info.options.append({k, value});
    }
}

// One part of a URI with its %XX sequences decoded as UTF-8. part names it in the
// error; the part's text is never repeated.
QString percentDecoded(QStringView text, const QString &part)
{
    QByteArray bytes;
    // For "a%41b", "a" is flushed when the "%" is met, the byte 0x41 is appended, plainStart moves
    // to the "b", and the tail after the loop adds it, giving "aAb".
    qsizetype plainStart = 0; // the run of characters since the last %XX, taken whole
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('%'))
            continue;
        bytes += text.mid(plainStart, i - plainStart).toUtf8();
        const auto hexDigit = [](QChar h) {
            if (h >= QLatin1Char('0') && h <= QLatin1Char('9'))
                return h.unicode() - '0';
            if (h >= QLatin1Char('a') && h <= QLatin1Char('f'))
                return h.unicode() - 'a' + 10;
            if (h >= QLatin1Char('A') && h <= QLatin1Char('F'))
                return h.unicode() - 'A' + 10;
            return -1;
        };
        // The bounds checks make a trailing "%" or "%4" fail with the two-digit error instead of
        // reading past the end.
        const int high = i + 1 < text.size() ? hexDigit(text.at(i + 1)) : -1;
        const int low = i + 2 < text.size() ? hexDigit(text.at(i + 2)) : -1;
        if (high < 0 || low < 0)
            malformedUri(Messages::tr("%1 holds a \"%\" that is not followed by two hexadecimal digits").arg(part));
        if (high == 0 && low == 0)
            malformedUri(Messages::tr("%1 holds a NUL character (%2)").arg(part, QStringLiteral("%00")));
        // For "%2F", high is 2 and low is 15, so 2 * 16 + 15 = 47, the "/" that uriHost takes as a
        // socket folder.
        bytes += char(high * 16 + low);
        i += 2;
        plainStart = i + 1;
    }
    bytes += text.mid(plainStart).toUtf8();
    // Bytes are decoded only once the whole part is gathered, so a character spread over several
    // sequences, such as "%C3%A9", decodes as one character; any invalid byte run sets hasError.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        malformedUri(Messages::tr("%1 does not decode to UTF-8 text").arg(part));
    return decoded;
}

// The host of the URI's authority, "[IPv6]" included, as written.
QString uriHost(const QString &hostText)
{
    // Decoded first so that a socket folder written as %2F... is recognised by its leading "/" and
    // skips the host-name check.
    const QString host = percentDecoded(hostText, Messages::tr("the host"));
    if (host.startsWith(QLatin1Char('/')))
        return host; // the folder of a Unix-domain socket, written %2F...
    // Qt's URL rules tell a valid host name or address; only the answer is used.
    QUrl probe;
    probe.setScheme(QStringLiteral("postgresql"));
    // QUrl gets the text still encoded, in StrictMode; an invalid URL or an empty host() means the
    // host is refused.
    probe.setAuthority(hostText, QUrl::StrictMode);
    if (!probe.isValid() || probe.host().isEmpty())
        malformedUri(hostText.startsWith(QLatin1Char('['))
                         ? Messages::tr("the host holds no valid IPv6 address between \"[\" and \"]\"")
                         : Messages::tr("the host is not a valid host name or address"));
    // For "[::1]", mid(1, 5 - 2) drops the brackets and gives "::1"; other hosts come back
    // decoded.
    return hostText.startsWith(QLatin1Char('[')) ? host.mid(1, host.size() - 2) : host;
}

// postgresql://[user[:password]@][host][:port][/dbname][?keyword=value&...], each part
// percent-encoded.
PgConnInfo parseUri(const QString &text)
{
    PgConnInfo info;
    const qsizetype start = text.indexOf(QLatin1String("://")) + 3;
    qsizetype authorityEnd = start;
    while (authorityEnd < text.size() && text.at(authorityEnd) != QLatin1Char('/') && text.at(authorityEnd) != QLatin1Char('?'))
        ++authorityEnd;
    const QString authority = text.mid(start, authorityEnd - start);
    const QString rest = text.mid(authorityEnd);

    // Authority: the user information runs to its last "@".
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    if (at >= 0) {
        const QString userInfo = authority.left(at);
        // Since at is the last "@", another "@" left in userInfo is an unencoded one inside the
        // name or password.
        if (userInfo.contains(QLatin1Char('@')))
            malformedUri(Messages::tr("the user name or password holds a \"@\" that is not written as %40"));
        // Only the first ":" splits the user from the password, so "u:a:b" gives user "u" and
        // password "a:b".
        const qsizetype colon = userInfo.indexOf(QLatin1Char(':'));
        info.user = percentDecoded(QStringView(userInfo).left(colon < 0 ? userInfo.size() : colon), Messages::tr("the user name"));
        if (colon >= 0)
            info.password = percentDecoded(QStringView(userInfo).mid(colon + 1), Messages::tr("the password"));
    }
    // With no "@", at is -1 and mid(0) keeps the whole authority as host and port.
    const QString hostPort = authority.mid(at + 1);
    QString hostText;
    QString portText;
    if (hostPort.startsWith(QLatin1Char('['))) {
        // Cutting at the first "]" keeps the colons of an IPv6 address from being taken for the
        // port separator.
        const qsizetype close = hostPort.indexOf(QLatin1Char(']'));
        if (close < 0)
            malformedUri(Messages::tr("the host opens an IPv6 address with \"[\" and never closes it"));
        hostText = hostPort.left(close + 1);
        const QString after = hostPort.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(QLatin1Char(':')))
            malformedUri(Messages::tr("the host has more text after the \"]\" that closes its IPv6 address"));
        // An empty after stays empty under mid(1), so "[::1]" alone sets no port.
        portText = after.mid(1);
    } else {
        // Without brackets the last ":" splits off the port: "h:5432" gives host "h" and port
        // "5432".
        const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
        hostText = colon < 0 ? hostPort : hostPort.left(colon);
        portText = colon < 0 ? QString() : hostPort.mid(colon + 1);
    }
    if (!hostText.isEmpty())
        info.host = uriHost(hostText);
    if (!portText.isEmpty())
        info.port = portNumber(percentDecoded(portText, Messages::tr("the port")), Messages::tr("the port of the PostgreSQL URI"));

    // Path and query; a PostgreSQL URI has no fragment.
    if (rest.contains(QLatin1Char('#')))
        malformedUri(Messages::tr("it has a fragment (a \"#\" after the host), which a PostgreSQL URI does not take"));
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    const QString path = question < 0 ? rest : rest.left(question);
    // The path starts with "/", which mid(1) skips; a lone "/" gives an empty database name.
    if (!path.isEmpty())
        info.dbname = percentDecoded(QStringView(path).mid(1), Messages::tr("the database name"));
    if (question < 0)
        return info;
    // Items left empty by "&&" or a trailing "&" are skipped but still counted, so n + 1 is the
    // item's place in the query as written.
    const QStringList items = rest.mid(question + 1).split(QLatin1Char('&'));
    for (qsizetype n = 0; n < items.size(); ++n) {
        const QString &item = items.at(n);
        if (item.isEmpty())
            continue;
        const QString ordinal = Messages::tr("the parameter %1 of the query").arg(n + 1);
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals < 0)
            malformedUri(Messages::tr("%1 has no \"=\"").arg(ordinal));
        // Key and value are decoded apart after the split on "=", so an encoded "=" or "&" stays
        // inside the value.
        const QString key = percentDecoded(QStringView(item).left(equals), ordinal);
        if (!isKeyword(key))
            malformedUri(Messages::tr("%1 has no valid keyword before its \"=\"").arg(ordinal));
        const QString value = percentDecoded(QStringView(item).mid(equals + 1), ordinal);
        assign(info, key, value, Messages::tr("the port in parameter %1 of the query of the PostgreSQL URI").arg(n + 1));
    }
    return info;
}

// libpq's key=value text: keyword = value, the value plain or in single quotes, with
// a backslash taking the next character as it is.
PgConnInfo parseKeyValues(const QString &text)
{
    PgConnInfo info;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Counts settings so that errors name one by position without quoting the connection text.
    int setting = 0;
    auto skipBlanks = [&] { while (i < n && text.at(i).isSpace()) ++i; };
    while (true) {
        skipBlanks();
        if (i >= n)
            break;
        ++setting;
        const QString ordinal = Messages::tr("the setting %1 of the connection text").arg(setting);
        const qsizetype keyStart = i;
        // A keyword runs to "=" or a blank, and blanks are skipped on both sides of "=", so "host
        // = x" parses like "host=x".
        while (i < n && text.at(i) != QLatin1Char('=') && !text.at(i).isSpace())
            ++i;
        const QString key = text.mid(keyStart, i - keyStart);
        skipBlanks();
        if (i >= n || text.at(i) != QLatin1Char('='))
            malformed(Messages::tr("malformed connection text: %1 has no \"=\" after its keyword").arg(ordinal));
        if (!isKeyword(key))
            malformed(Messages::tr("malformed connection text: %1 has no valid keyword before its \"=\"").arg(ordinal));
        ++i;
        skipBlanks();
        QString value;
        // Inside quotes a backslash makes the next character literal, so 'a\'b' gives a'b; a
        // backslash as the last character is kept as itself.
        if (i < n && text.at(i) == QLatin1Char('\'')) {
            ++i;
            while (i < n && text.at(i) != QLatin1Char('\'')) {
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += text.at(i++);
            }
            // Reaching the end inside the quotes means the closing quote is missing.
            if (i >= n)
                malformed(Messages::tr("malformed connection text: the quoted value of setting %1 of the connection text has no closing quote")
                              .arg(setting));
            ++i;
        } else {
            // An unquoted value runs to the next blank and may hold "=" or quotes, which stay in
            // it.
            while (i < n && !text.at(i).isSpace()) {
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += text.at(i++);
            }
        }
        // An empty value such as "port=" is passed on as empty, which assign accepts.
        assign(info, key, value, Messages::tr("the port in setting %1 of the connection text").arg(setting));
    }
    return info;
}

} // namespace

bool looksLikeConnInfo(const QString &text)
{
    // Only one of these keywords, at the start and followed by "=", counts: "dbname=x" matches,
    // while "foo=x" or a bare database name does not.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(host|hostaddr|port|dbname|user|password|service|sslmode)\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

bool isPgUri(const QString &text)
{
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString driverConnectOptions(const QList<std::pair<QString, QString>> &options)
{
    QStringList quoted;
    for (const auto &[key, value] : options) {
        if (value.contains(QLatin1Char(';')))
            malformed(Messages::tr("the value of the connection setting %1 holds a \";\", which the PostgreSQL driver cannot pass on").arg(key));
        QString escaped = value;
        // Backslashes are doubled before quotes are escaped, so the backslash added before a quote
        // is not doubled again: the value a'b\c becomes 'a\'b\\c'.
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        quoted << key + QLatin1String("='") + escaped + QLatin1Char('\'');
    }
    // ";" separates the settings in the text setConnectOptions takes, which is why a value holding
    // one is refused above.
    return quoted.join(QLatin1Char(';'));
}

QString maskConnectionPasswords(const QString &text)
{
    // userinfo: up to the last "@" of the same word, so an unencoded "@" in the
    // password is masked too.
    static const QRegularExpression uriPassword(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://[^/?#@\\s:\"']*:)[^\\s\"']*@"));
    // The value is either a quoted run with backslash escapes whose closing quote is optional, so
    // a cut-off value is still masked, or a bare run up to a blank, "&", ";" or double quote.
    static const QRegularExpression keyPassword(QStringLiteral("(\\bpassword\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'?|[^\\s&;\"]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(uriPassword, QStringLiteral("\\1***@"));
    // Runs after the URI pass, so a password= inside a URI's query is masked as well.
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
