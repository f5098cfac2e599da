/*
 * Runs one statement through Qt's SQL layer and keeps its whole result in memory. setSql stores
 * the lines, or one text per dialect; resolveText picks the text for the connection's engine when
 * it is first needed, and takeLines turns it into positional form with its parameter names. The
 * typed setters store values by upper-case name, and prepare binds them to the markers in order,
 * converting them per dialect. open reads every row, then works out each column's FieldType and
 * converts the values; failure turns a driver error into a DatabaseError.
 */
#include "data/query.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/datetimevalue.h"
#include "data/lockwait.h"
#include "data/messages.h"
#include "data/pgsession.h"
#include "data/placeholders.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace data {

namespace {

// The value handed to the driver: SQLite keeps dates as ISO text.
QVariant driverValue(Dialect dialect, ParamType type, const QVariant &value)
{
    // A missing value still carries the parameter's type as an empty QVariant of that metatype, so
    // the driver knows what it fills. SQLite dates and all date-times are typed as text, matching
    // the non-null path below.
    if (value.isNull()) {
        switch (type) {
        case ParamType::Float: return QVariant(QMetaType(QMetaType::Double));
        case ParamType::Integer: return QVariant(QMetaType(QMetaType::LongLong));
        case ParamType::Date: return QVariant(QMetaType(dialect == Dialect::Sqlite ? QMetaType::QString : QMetaType::QDate));
        case ParamType::DateTime: return QVariant(QMetaType(QMetaType::QString));
        case ParamType::Text: return QVariant(QMetaType(QMetaType::QString));
        case ParamType::Blob: return QVariant(QMetaType(QMetaType::QByteArray));
        }
    }
    // On SQLite a QDate is sent as its Qt::ISODate text, "yyyy-MM-dd".
    if (dialect == Dialect::Sqlite && type == ParamType::Date)
        return value.toDate().toString(Qt::ISODate);
    // A date-time goes as its wall-clock text on both engines: the PostgreSQL driver would
    // send a time-zone-aware timestamp, which the session's zone converts.
    if (type == ParamType::DateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return value;
}

FieldType integerTypeForDigits(int digits)
{
    // Picks the smallest integer type that holds the given count of decimal digits: numeric(4,0)
    // gives Int16, and numeric(10,0) gives Int64.
    if (digits <= 2) return FieldType::Int8;
    if (digits <= 4) return FieldType::Int16;
    if (digits <= 8) return FieldType::Int32;
    return FieldType::Int64;
}

// The mapping rules, applied to what the driver reports of a column.
FieldType fieldTypeOf(Dialect dialect, const QSqlField &field, const QVariant &firstValue)
{
    const int id = field.metaType().id();
    if (dialect == Dialect::Postgres) {
        switch (id) {
        case QMetaType::Double:
            // numeric(p,s): Qt reports p as length and s as precision
            if (field.length() > 0 && field.precision() == 0)
                return integerTypeForDigits(field.length());
            // A nonzero scale, or no reported length, leaves the column a Float.
            return FieldType::Float;
        case QMetaType::Int:
        case QMetaType::Short:
            // Only numeric columns can give Int8 or Int16; Int and Short both become Int32.
            return FieldType::Int32;
        case QMetaType::LongLong:
            return FieldType::Int64;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return FieldType::DateTime;
        case QMetaType::QByteArray:
            return FieldType::Blob;
        case QMetaType::Bool:
            return FieldType::Boolean;
        case QMetaType::QString:
            return FieldType::Text;
        default:
            return FieldType::Unknown;
        }
    }
    // SQLite types values, not columns: the first non-null value tells.
    const int valueId = firstValue.isNull() ? id : firstValue.metaType().id();
    switch (valueId) {
    case QMetaType::Double: return FieldType::Float;
    case QMetaType::Int:
    case QMetaType::LongLong: return FieldType::Int64;
    case QMetaType::QByteArray: return FieldType::Blob;
    case QMetaType::QString: return FieldType::Text;
    default: return FieldType::Unknown;
    }
}

// Whole numbers of a fixed scale arrive as doubles from PostgreSQL's numeric type.
QVariant mappedValue(FieldType type, const QVariant &value)
{
    if (value.isNull())
        return value;
    switch (type) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
        // Int8 to Int32 are read as a 64-bit integer and stored as int; Int64 keeps qint64.
        return QVariant(int(value.toLongLong()));
    case FieldType::Int64:
        return QVariant(value.toLongLong());
    case FieldType::DateTime:
        // Wall-clock values: the driver's local date-time keeps its fields even inside a
        // time-zone gap, and a date starts at 00:00 even where that hour does not exist.
        return QVariant(value.metaType().id() == QMetaType::QDate ? wallClock(value.toDate()) : wallClock(value.toDateTime()));
    default:
        return value;
    }
}

} // namespace

Query::Query(Connection &connection)
    : m_connection(connection)
{
}

Query::Query(Connection &connection, const QStringList &lines)
    : m_connection(connection)
{
    setSql(lines);
}

Query::Query(Connection &connection, const DialectText &text)
    : m_connection(connection)
{
    setSql(text);
}

void Query::setSql(const QStringList &lines)
{
    close();
    // A plain text is parsed at once by takeLines. With m_perDialect off, resolveText leaves it
    // alone.
    m_perDialect = false;
    takeLines(lines);
}

void Query::setSql(const DialectText &text)
{
    close();
    m_perDialect = true;
    m_dialectText = text;
    // -1 matches no dialect, so the next read of the text or its parameters parses the version for
    // the connection's engine.
    m_resolvedFor = -1;
}

void Query::resolveText() const
{
    if (!m_perDialect)
        return;
    const int dialect = int(m_connection.dialect());
    // The text is taken again only when the connection's dialect differs from the one it was taken
    // for, so repeated binds do not parse it again.
    if (dialect != m_resolvedFor) {
        takeLines(m_dialectText.forDialect(Dialect(dialect)));
        m_resolvedFor = dialect;
    }
}

void Query::takeLines(const QStringList &lines) const
{
    m_lines = lines;
    // Lines are joined with '\n', so a "--" comment ends with its own line and does not swallow
    // the lines after it.
    m_positional = toPositional(m_lines.join(QLatin1Char('\n')));
    m_paramNames = m_positional.names;
    // removeDuplicates keeps the first occurrence, giving each name once in order of first use.
    // m_positional.names still keeps one entry per marker for binding.
    m_paramNames.removeDuplicates();
}

const QStringList &Query::sqlLines() const
{
    resolveText();
    return m_lines;
}

const QStringList &Query::paramNames() const
{
    resolveText();
    return m_paramNames;
}

QString Query::statementLabel() const
{
    const QString text = sqlLines().join(QLatin1Char(' ')).simplified();
    // Example: a 100-character text gives its first 77 characters plus "...", 80 in all. Texts up
    // to 80 characters are shown whole.
    return text.size() > 80 ? text.left(77) + QStringLiteral("...") : text;
}

void Query::bind(const QString &name, ParamType type, const QVariant &value)
{
    // Binding the same name again, in any letter case, replaces the earlier value. Values survive
    // close, open, execute and setSql until clearParams.
    const QString key = name.toUpper();
    if (!paramNames().contains(key))
        throw DatabaseError(Messages::tr("Parameter \"%1\" not found").arg(name), Messages::tr("the statement has no such parameter: %1").arg(statementLabel()));
    m_params.insert(key, Bound{type, value});
}

void Query::setFloat(const QString &name, double value) { bind(name, ParamType::Float, value); }
void Query::setDate(const QString &name, const QDate &value) { bind(name, ParamType::Date, value.isValid() ? QVariant(value) : QVariant()); }
void Query::setDateTime(const QString &name, const QDateTime &value)
{
    const QDateTime plain = wallClock(value);
    bind(name, ParamType::DateTime, plain.isValid() ? QVariant(plain) : QVariant());
}
void Query::setInteger(const QString &name, qint64 value) { bind(name, ParamType::Integer, value); }
void Query::setText(const QString &name, const QString &value) { bind(name, ParamType::Text, value); }
void Query::setBlob(const QString &name, const QByteArray &value) { bind(name, ParamType::Blob, value); }
void Query::setNull(const QString &name, ParamType type) { bind(name, type, QVariant()); }
void Query::clearParams() { m_params.clear(); }

void Query::close()
{
    m_open = false;
    m_columns.clear();
    m_rows.clear();
    m_current = 0;
}

int Query::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Query::setCurrentRow(int row)
{
    // The row may be set to rowCount(), one past the last row, which is the eof position; next()
    // stops there.
    m_current = qBound(0, row, rowCount());
}

Field Query::field(const QString &name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        throw DatabaseError(Messages::tr("Field \"%1\" not found").arg(name), Messages::tr("the result has no such column: %1").arg(statementLabel()));
    // At eof, including an empty result, a known field yields a null value instead of throwing.
    const QVariant value = eof() ? QVariant() : m_rows.at(m_current).at(column);
    return Field(m_columns.at(column).name, value, m_columns.at(column).type);
}

DatabaseError Query::failure(const QString &context, const QSqlError &error) const
{
    // A session that the server ended fails every statement the same way; say so
    // instead of blaming the statement (tst_globallibrary: terminatedBackend).
    if (PgSession::isBroken(m_connection)) {
        const QString lost = Messages::tr("The connection to the server was lost (%1)").arg(statementLabel());
        const DatabaseError withText = DatabaseError::fromSqlError(lost, error);
        // Qt's driver gives no text for the statements after the one that found out.
        return withText.databaseText().isEmpty() ? DatabaseError(lost, Messages::tr("the server has ended the session")) : withText;
    }
    // This check comes after the lost-session case, so a broken session is reported as lost even
    // if its error also matches a lock-wait give-up.
    if (LockWait::isGiveUp(m_connection.dialect(), error.nativeErrorCode(), error.databaseText()))
        return LockWait::gaveUp(statementLabel(), error.databaseText().trimmed(), error.nativeErrorCode());
    return DatabaseError::fromSqlError(context.arg(statementLabel()), error);
}

void Query::prepare(QSqlQuery &statement) const
{
    const Dialect dialect = m_connection.dialect();
    resolveText();
    const PositionalStatement &positional = m_positional;
    statement.setForwardOnly(true);
    if (!statement.prepare(positional.text)) {
        const QSqlError error = statement.lastError();
        throw failure(Messages::tr("Cannot prepare statement (%1)"), error);
    }
    // There is one bound value per marker, in marker order, so a name used twice is bound twice
    // with the same value. A name never set goes as a plain QVariant().
    for (const QString &name : positional.names) {
        const auto it = m_params.constFind(name);
        statement.addBindValue(it == m_params.cend() ? QVariant() : driverValue(dialect, it->type, it->value));
    }
}

void Query::run(QSqlQuery &statement)
{
    prepare(statement);
    if (!statement.exec()) {
        const QSqlError error = statement.lastError();
        throw failure(Messages::tr("Statement failed (%1)"), error);
    }
}

void Query::open()
{
    close();
    m_connection.ensureOpen();
    QSqlQuery statement(m_connection.database());
    run(statement);
    const Dialect dialect = m_connection.dialect();
    const QSqlRecord record = statement.record();
    const int columnCount = record.count();
    QList<QVariantList> rows;
    while (statement.next()) {
        QVariantList row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c)
            row << statement.value(c);
        rows << std::move(row);
    }
    // next() also returns false on a fetch error, so the error is checked after the loop. No
    // partial result is kept: close() ran first, and m_rows is only assigned at the end.
    if (statement.lastError().isValid()) {
        const QSqlError error = statement.lastError();
        throw failure(Messages::tr("Statement failed (%1)"), error);
    }
    // Types are worked out only after all rows are read, because on SQLite the first non-null
    // value of a column decides its type.
    QList<Column> columns;
    for (int c = 0; c < columnCount; ++c) {
        QVariant firstValue;
        for (const QVariantList &row : rows) {
            if (!row.at(c).isNull()) {
                firstValue = row.at(c);
                break;
            }
        }
        columns << Column{record.fieldName(c), fieldTypeOf(dialect, record.field(c), firstValue)};
    }
    for (QVariantList &row : rows) {
        for (int c = 0; c < columnCount; ++c)
            row[c] = mappedValue(columns.at(c).type, row.at(c));
    }
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_current = 0;
    m_open = true;
}

int Query::execute()
{
    close();
    m_connection.ensureOpen();
    QSqlQuery statement(m_connection.database());
    run(statement);
    // This is the count the driver reports; close() ran first, so any earlier result is discarded.
    return statement.numRowsAffected();
}

} // namespace data
