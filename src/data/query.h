#pragma once

#include "data/databaseerror.h"
#include "data/dialect.h"
#include "data/field.h"
#include "data/placeholders.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class QSqlError;
class QSqlQuery;

namespace data {

class Connection;

// The type a parameter is bound with.
enum class ParamType { Float, Date, DateTime, Integer, Text, Blob };

// Description of one result column.
struct Column
{
    QString name;
    FieldType type = FieldType::Unknown;
};

// A statement on a connection: SQL as ordered lines (one text, or one per dialect),
// named parameters (":name", matched without regard to letter case, one value for
// every occurrence), typed setters, and the whole result held in memory with a
// current row. A closed connection is opened first (auto-connect). Qt's statement
// object lives only inside open() and execute(), so nothing is left open on error.
class Query
{
public:
    explicit Query(Connection &connection);
    Query(Connection &connection, const QStringList &lines);
    Query(Connection &connection, const DialectText &text);

    Connection &connection() const { return m_connection; }

    // The text. setSql(DialectText) keeps one text per dialect and uses the one of the
    // connection's engine; sqlLines() is the text that runs. A text is read for its
    // parameters once, when it is set (for the engine it is taken for), not at each bind.
    void setSql(const QStringList &lines);
    void setSql(const DialectText &text);
    const QStringList &sqlLines() const;

    // Parameter names that the text uses, in upper case, each once, in order of first use.
    const QStringList &paramNames() const;

    // Typed setters; each throws when the text has no such parameter.
    void setFloat(const QString &name, double value);
    void setDate(const QString &name, const QDate &value);
    void setDateTime(const QString &name, const QDateTime &value);
    void setInteger(const QString &name, qint64 value);
    void setText(const QString &name, const QString &value);
    void setBlob(const QString &name, const QByteArray &value);
    void setNull(const QString &name, ParamType type);
    void clearParams();

    // Runs a statement that returns rows and holds all of them; the first row is current.
    void open();
    void close();
    bool isOpen() const { return m_open; }
    // Runs a statement that returns no rows; gives the number of rows it changed.
    int execute();

    // The result.
    const QList<Column> &columns() const { return m_columns; }
    int columnIndex(const QString &name) const; // without regard to case; -1 when absent
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QVariantList &row(int index) const { return m_rows.at(index); }
    QVariant value(int row, int column) const { return m_rows.at(row).at(column); }

    // The current row.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    void first() { setCurrentRow(0); }
    void next() { setCurrentRow(m_current + 1); }
    bool eof() const { return m_current >= rowCount(); }
    Field field(const QString &name) const; // throws for an unknown field name
    bool hasField(const QString &name) const { return columnIndex(name) >= 0; }

private:
    struct Bound
    {
        ParamType type;
        QVariant value;
    };

    void bind(const QString &name, ParamType type, const QVariant &value);
    void prepare(QSqlQuery &statement) const;
    // The error of a failed step: context holds %1 for the statement's label.
    DatabaseError failure(const QString &context, const QSqlError &error) const;
    void run(QSqlQuery &statement);
    QString statementLabel() const;
    void resolveText() const;
    void takeLines(const QStringList &lines) const;

    Connection &m_connection;
    // The text that runs, and what reading it for parameters found: the positional text
    // handed to the driver, and the names of its parameters.
    mutable QStringList m_lines;
    mutable PositionalStatement m_positional;
    mutable QStringList m_paramNames;
    DialectText m_dialectText;
    bool m_perDialect = false;
    mutable int m_resolvedFor = -1; // the dialect m_lines was taken for, -1 for none
    QHash<QString, Bound> m_params; // upper-case name -> value
    bool m_open = false;
    QList<Column> m_columns;
    QList<QVariantList> m_rows;
    int m_current = 0;
};

} // namespace data
