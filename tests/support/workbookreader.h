#pragma once

#include <QJsonArray>
#include <QString>

namespace testsupport {

// A Python that has openpyxl (the package python3-openpyxl): the system's own first, as
// a user's Python may lack it. Empty when there is none.
QString pythonWithOpenpyxl();

// An XLSX workbook as openpyxl reads it (support/readworkbook.py): one object per sheet
// with its name, frozen panes, filter, column widths and cells ({t, v, b} or null).
// Empty when the workbook cannot be read.
QJsonArray readWorkbook(const QString &path);

} // namespace testsupport
