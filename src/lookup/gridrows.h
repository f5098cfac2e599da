#pragma once

class QTableView;

namespace lookup {

// Rows of a lookup grid as tall as one line of their text needs, with the style's
// margins around it, instead of the header's default height (30 px at 96 dpi).
class GridRows
{
public:
    static int heightFor(const QTableView &grid); // px
    static void fitToText(QTableView &grid);
};

} // namespace lookup
