#include "lookup/gridrows.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace lookup {

int GridRows::heightFor(const QTableView &grid)
{
    // What the style's item drawing asks for one line of text in the grid's font, as
    // the grid's delegate asks it for each cell.
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    option.fontMetrics = grid.fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Ág");
    const QSize cellPx = grid.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &grid);
    const int gridLinePx = grid.showGrid() ? 1 : 0; // as the table view counts a row's hint
    return qMax(cellPx.height(), grid.fontMetrics().height()) + gridLinePx;
}

void GridRows::fitToText(QTableView &grid)
{
    QHeaderView *rows = grid.verticalHeader();
    const int heightPx = heightFor(grid);
    rows->setMinimumSectionSize(heightPx);
    rows->setDefaultSectionSize(heightPx);
    rows->setSectionResizeMode(QHeaderView::Fixed);
}

} // namespace lookup
