#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

namespace data {

// An error raised by the database or by the connection layer. what() reads
// "<context>: <the database's own text>"; nativeCode() is the engine's code
// (SQLSTATE on PostgreSQL, the result code on SQLite) when there is one. The password
// part of any connection text in either text is masked.
class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(const QString &context, const QString &databaseText, const QString &nativeCode = {});

    QString context() const { return m_context; }
    QString databaseText() const { return m_databaseText; }
    QString nativeCode() const { return m_nativeCode; }
    QString message() const { return QString::fromUtf8(what()); }

    // The error Qt's driver reported, with the database's own text and code.
    static DatabaseError fromSqlError(const QString &context, const QSqlError &error);

private:
    QString m_context;
    QString m_databaseText;
    QString m_nativeCode;
};

} // namespace data
