/*
 * Holds a query's fields and a copy of all its rows in memory, and shows them through a column map
 * that can reorder, skip or blank fields. load() and close() reset the whole model. Cells change
 * only through the check column or setFieldValue(), and each such change repaints one row. The
 * colour roles follow the focused record and the activity column, which callers set.
 */
#include "lookup/resulttablemodel.h"

#include "data/field.h"
#include "data/regionalsettings.h"

#include <QColor>
#include <QFont>

namespace lookup {

ResultTableModel::ResultTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ResultTableModel::load(const data::Query &query)
{
    beginResetModel();
    // The column map is kept across loads. A mapped index past the new field count gives NoField
    // in fieldOfColumn(), so a leftover map blanks cells instead of reading out of range.
    m_fields = query.columns();
    m_records.clear();
    m_records.reserve(query.rowCount());
    for (int r = 0; r < query.rowCount(); ++r)
        m_records << query.row(r);
    // The focus is cleared because its index pointed into the old records.
    m_focusedRecord = -1;
    m_open = true;
    endResetModel();
}

void ResultTableModel::close()
{
    beginResetModel();
    // The fields are kept, so fields() and fieldNames() still describe the last result after
    // close(). LookupSearch::setCondition reads them after start() has closed the rows.
    m_records.clear();
    m_focusedRecord = -1;
    m_open = false;
    endResetModel();
}

QStringList ResultTableModel::fieldNames() const
{
    QStringList names;
    for (const data::Column &field : m_fields)
        names << field.name;
    return names;
}

QVariant ResultTableModel::fieldValue(int record, int field) const
{
    // An index out of range gives an invalid QVariant, which valueText() turns into the empty
    // text.
    if (record < 0 || record >= m_records.size() || field < 0 || field >= m_fields.size())
        return {};
    return m_records.at(record).at(field);
}

void ResultTableModel::setFieldValue(int record, int field, const QVariant &value)
{
    if (record < 0 || record >= m_records.size() || field < 0 || field >= m_fields.size())
        return;
    m_records[record][field] = value;
    refreshRecord(record);
}

void ResultTableModel::setColumnFields(const QList<int> &fieldOfColumn)
{
    beginResetModel();
    m_fieldOfColumn = fieldOfColumn;
    endResetModel();
}

int ResultTableModel::fieldOfColumn(int column) const
{
    // Without a map, column n shows field n. Example with the map {2, -1} over three fields:
    // column 0 shows field 2, column 1 gives -1 (NoField), and column 2 lies past the map and
    // gives NoField.
    if (m_fieldOfColumn.isEmpty())
        return column >= 0 && column < m_fields.size() ? column : NoField;
    if (column < 0 || column >= m_fieldOfColumn.size())
        return NoField;
    const int field = m_fieldOfColumn.at(column);
    return field < m_fields.size() ? field : NoField;
}

void ResultTableModel::setCheckColumn(int column)
{
    m_checkColumn = column;
}

void ResultTableModel::setRowColours(bool focusedRowColours, int activityColumn)
{
    m_focusedRowColours = focusedRowColours;
    m_activityColumn = activityColumn;
    // The colours can change on every row, so all cells are repainted. With no records nothing is
    // emitted, which avoids building index(-1, …).
    if (!m_records.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ResultTableModel::setFocusedRecord(int record)
{
    if (record == m_focusedRecord)
        return;
    // Both the old and the new focused row are repainted. refreshRecord() emits nothing for -1, so
    // moving from or to no focus needs no special case.
    const int previous = m_focusedRecord;
    m_focusedRecord = record;
    refreshRecord(previous);
    refreshRecord(record);
}

QColor ResultTableModel::focusedBackground()
{
    return QColor(10, 36, 106);
}

void ResultTableModel::refreshRecord(int record)
{
    // The column check keeps index(record, -1) from being built when there are no columns.
    if (record >= 0 && record < rowCount() && columnCount() > 0)
        emit dataChanged(index(record, 0), index(record, columnCount() - 1));
}

int ResultTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

int ResultTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The map's length sets the column count, so a map can show more or fewer columns than there
    // are fields.
    return m_fieldOfColumn.isEmpty() ? int(m_fields.size()) : int(m_fieldOfColumn.size());
}

bool ResultTableModel::isInactive(int record) const
{
    // A row counts as active only when its activity field reads exactly "1". A null, an unmapped
    // column or any other text counts as inactive.
    return valueText(fieldValue(record, fieldOfColumn(m_activityColumn))) != QLatin1String("1");
}

QVariant ResultTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int field = fieldOfColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // The check column shows no text, only its check state.
        if (index.column() == m_checkColumn || field == NoField)
            return {};
        // Dates and date-times go to the view as text in the short date format. Other values go as
        // they are, so the view formats them.
        if (const QVariant value = fieldValue(index.row(), field); value.metaType().id() == QMetaType::QDateTime
                                                                   || value.metaType().id() == QMetaType::QDate)
            return valueText(value);
        else
            return value;
    case Qt::CheckStateRole:
        if (index.column() != m_checkColumn)
            return {};
        // The value is compared through its text, so the integer 1, the text "1" and the double
        // 1.0 (which 'g' formatting prints as "1") are all checked.
        return valueText(fieldValue(index.row(), field)) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        if (m_focusedRowColours && index.row() == m_focusedRecord)
            return focusedBackground();
        return {};
    case Qt::ForegroundRole:
        if (m_focusedRowColours && index.row() == m_focusedRecord)
            return QColor(Qt::white);
        // With both kinds of colouring off, no colour is given and the view's default applies.
        // Otherwise a row that is not focused is red when inactive and black in every other case.
        if (!m_focusedRowColours && m_activityColumn < 0)
            return {};
        return m_activityColumn >= 0 && isInactive(index.row()) ? QColor(Qt::red) : QColor(Qt::black);
    default:
        return {};
    }
}

bool ResultTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != m_checkColumn || role != Qt::CheckStateRole)
        return false;
    const int field = fieldOfColumn(index.column());
    if (field == NoField)
        return false;
    // Only Qt::Checked counts as checked, so a partly checked state stores 0. The new value is
    // written through setFieldValue(), which repaints the row.
    const bool checked = value.toInt() == Qt::Checked;
    setFieldValue(index.row(), field, checked ? 1 : 0);
    return true;
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell can be checked only when its column maps to a field, matching setData(), which
    // refuses NoField.
    if (index.column() == m_checkColumn && fieldOfColumn(index.column()) != NoField)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role != Qt::DisplayRole)
        return {};
    // The check column's header stays blank, like its cells.
    if (section == m_checkColumn)
        return QString();
    const int field = fieldOfColumn(section);
    return field == NoField ? QString() : m_fields.at(field).name;
}

QString valueText(const QVariant &value)
{
    // Null and invalid values both give the empty text.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(data::shortDateFormat());
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        // A date-time at exactly 00:00:00.000 is shown as its date alone; any other time adds
        // HH:mm:ss.
        if (dateTime.time() == QTime(0, 0))
            return dateTime.date().toString(data::shortDateFormat());
        return dateTime.toString(data::shortDateFormat() + QStringLiteral(" HH:mm:ss"));
    }
    case QMetaType::Double:
        // Fifteen significant digits in 'g' form: 3.0 gives "3" and 0.1 gives "0.1", with no
        // trailing zeros.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

} // namespace lookup
