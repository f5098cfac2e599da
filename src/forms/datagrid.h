#pragma once

#include <QTableView>

namespace forms {

// The suite's data grid: a table over a result, with a selected column that the
// keyboard convention of the base form walks with Enter.
class DataGrid : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY(DataGrid)

public:
    explicit DataGrid(QWidget *parent = nullptr);

    int fieldCount() const;      // columns of the model
    int selectedIndex() const;   // column of the current cell; 0 without one
    void setSelectedIndex(int column);
};

} // namespace forms
