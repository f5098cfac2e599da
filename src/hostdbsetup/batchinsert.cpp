/*
 * Buffers rows for one table and writes them as multi-row insert statements with named parameters,
 * so one execute writes several rows. add checks the width of each row and flushes as soon as a
 * full batch is pending. flush builds a statement sized to however many rows are pending and binds
 * each value by its Qt type. The caller must call flush once more after the last add, or the rows
 * in a final partial batch are never written.
 */
#include "hostdbsetup/batchinsert.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/query.h"
#include "hostdb/messages.h"
#include "hostdbsetup/schemainstaller.h"

#include <QDate>
#include <QDateTime>

namespace hostdb {

BatchInsert::BatchInsert(data::Connection &connection, const QString &qualifiedTable, const QStringList &columns, int rowsPerStatement)
    : m_connection(connection)
    , m_table(SchemaInstaller::objectName(connection.dialect(), qualifiedTable))
    , m_columns(columns)
    , m_rowsPerStatement(rowsPerStatement > 0 ? rowsPerStatement : qMax(1, 48 / qMax(1, int(columns.size()))))
{
}

// Markers are :p<row>_<column>; for 2 rows of columns a and b the text is "insert into T (a, b)
// values (:p0_0, :p0_1), (:p1_0, :p1_1)", where T is the name objectName gave.
QString BatchInsert::statementFor(int rows) const
{
    QStringList tuples;
    for (int r = 0; r < rows; ++r) {
        QStringList markers;
        for (int c = 0; c < m_columns.size(); ++c)
            markers << QStringLiteral(":p%1_%2").arg(r).arg(c);
        tuples << QLatin1Char('(') + markers.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return QStringLiteral("insert into %1 (%2) values %3").arg(m_table, m_columns.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")));
}

void BatchInsert::add(const QVariantList &row)
{
    if (row.size() != m_columns.size())
        throw data::DatabaseError(Messages::tr("Cannot insert into %1").arg(m_table),
                                  Messages::tr("%1 values for %2 columns").arg(row.size()).arg(m_columns.size()));
    m_pending << row;
    if (m_pending.size() >= m_rowsPerStatement)
        flush();
}

void BatchInsert::flush()
{
    if (m_pending.isEmpty())
        return;
    // Sizing the statement to the pending count lets the final short batch use a shorter statement
    // instead of padding it.
    data::Query insert(m_connection, QStringList{statementFor(int(m_pending.size()))});
    for (int r = 0; r < m_pending.size(); ++r) {
        const QVariantList &row = m_pending.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const QString name = QStringLiteral("p%1_%2").arg(r).arg(c);
            const QVariant &value = row.at(c);
            switch (value.metaType().id()) {
            // An invalid QVariant is bound as a null, typed as text; any type not listed here
            // falls to setText through toString.
            case QMetaType::UnknownType: insert.setNull(name, data::ParamType::Text); break;
            case QMetaType::Int:
            case QMetaType::LongLong: insert.setInteger(name, value.toLongLong()); break;
            case QMetaType::Double: insert.setFloat(name, value.toDouble()); break;
            case QMetaType::QDate: insert.setDate(name, value.toDate()); break;
            case QMetaType::QDateTime: insert.setDateTime(name, value.toDateTime()); break;
            case QMetaType::QByteArray: insert.setBlob(name, value.toByteArray()); break;
            default: insert.setText(name, value.toString()); break;
            }
        }
    }
    insert.execute();
    // The counters change only after execute succeeds; if it throws, the rows stay pending and the
    // exception reaches the caller.
    m_written += m_pending.size();
    m_pending.clear();
}

} // namespace hostdb
