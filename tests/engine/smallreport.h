#pragma once

#include "engine/memorytable.h"
#include "engine/reportdefinition.h"
#include "engine/reportfont.h"

#include <QList>
#include <QString>

#include <memory>
#include <tuple>

// A small generic report and its rows, shared by the engine's tests and the outputs'.
namespace enginefixture {

// Arial 10, the type of the small report's texts.
extern const engine::ReportFont kBody;

// A 100 x 100 mm page with 10 mm margins: a 10 mm header, a 10 mm footer with the page
// number, rows with a growing memo and a line over the row's height, grouped by LOT
// with a 5 mm footer. The body runs from 20 to 80 mm.
std::unique_ptr<engine::ReportDefinition> smallReport();

// Rows of the small report: lot, text, number.
engine::MemoryTable rowsOf(const QList<std::tuple<int, QString, int>> &rows);

} // namespace enginefixture
