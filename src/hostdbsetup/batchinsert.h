#pragma once

#include <QStringList>
#include <QVariantList>

namespace data {
class Connection;
}

namespace hostdb {

// Inserts rows into one table through data::Query with bound parameters, several rows
// per statement. Values: qint64/int, double, QString, QDate, QDateTime, QByteArray, or
// an invalid QVariant for null. The caller owns the transaction.
class BatchInsert
{
public:
    // rowsPerStatement 0 picks about 48 parameters per statement: binding a parameter
    // re-reads the statement's text, so very long statements cost more than they save.
    BatchInsert(data::Connection &connection, const QString &qualifiedTable, const QStringList &columns, int rowsPerStatement = 0);
    ~BatchInsert() = default;

    void add(const QVariantList &row);
    void flush();
    qint64 rowCount() const { return m_written + m_pending.size(); }

private:
    QString statementFor(int rows) const;

    data::Connection &m_connection;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    QList<QVariantList> m_pending;
    qint64 m_written = 0;
};

} // namespace hostdb
