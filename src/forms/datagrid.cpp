/*
 * Reads and moves the grid's selected column through the view's current index: reading gives the
 * current cell's column, or 0 without one; setting keeps the current row (row 0 without one) and
 * ignores columns outside the model.
 */
#include "forms/datagrid.h"

namespace forms {

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
{
}

int DataGrid::fieldCount() const
{
    return model() ? model()->columnCount(rootIndex()) : 0;
}

int DataGrid::selectedIndex() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : 0;
}

void DataGrid::setSelectedIndex(int column)
{
    if (!model() || column < 0 || column >= fieldCount())
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (row >= model()->rowCount(rootIndex()))
        return;
    setCurrentIndex(model()->index(row, column, rootIndex()));
}

} // namespace forms
