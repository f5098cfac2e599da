#pragma once

#include "data/query.h"

#include <QAbstractTableModel>
#include <QList>

namespace lookup {

// The whole result of a lookup statement held in memory, shown as grid columns. Each
// grid column shows one field of the result (or nothing); one column may show its field
// as a check box, the only editable cells, whose edits stay in memory. With activity
// colouring on, rows whose activity field does not read "1" are drawn in red; the
// focused row is drawn in white on dark blue.
class ResultTableModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(ResultTableModel)

public:
    static constexpr int NoField = -1;

    explicit ResultTableModel(QObject *parent = nullptr);

    // Takes every row of an open query; close() discards them.
    void load(const data::Query &query);
    void close();
    bool isOpen() const { return m_open; }

    const QList<data::Column> &fields() const { return m_fields; }
    QStringList fieldNames() const;
    int recordCount() const { return int(m_records.size()); }
    QVariant fieldValue(int record, int field) const;
    // An edit of the record in memory; it never reaches the database.
    void setFieldValue(int record, int field, const QVariant &value);

    // Which field each grid column shows; without a list, one column per field.
    void setColumnFields(const QList<int> &fieldOfColumn);
    int fieldOfColumn(int column) const;

    // The grid column shown as a check box: checked when its field holds 1.
    void setCheckColumn(int column);
    // Focused-row colours on or off; the grid column whose value tells an active row
    // ("1") from an inactive one drawn in red, -1 for none.
    void setRowColours(bool focusedRowColours, int activityColumn);
    void setFocusedRecord(int record);
    int focusedRecord() const { return m_focusedRecord; }

    static QColor focusedBackground();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool isInactive(int record) const;
    void refreshRecord(int record);

    bool m_open = false;
    QList<data::Column> m_fields;
    QList<QVariantList> m_records;
    QList<int> m_fieldOfColumn; // empty: identity
    int m_checkColumn = -1;
    bool m_focusedRowColours = false;
    int m_activityColumn = -1;
    int m_focusedRecord = -1;
};

// A value as the lookup dialogs hand it over in text: null as the empty text, dates in
// the short date format, whole dates without a time of day.
QString valueText(const QVariant &value);

} // namespace lookup
