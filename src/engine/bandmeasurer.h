#pragma once

#include "engine/band.h"
#include "engine/measuredband.h"

#include <QDateTime>

#include <limits>
#include <map>

namespace engine {

class RowSource;
struct ReportData;
class TextMeasurer;

// Measures a band for one record: the texts it prints (values formatted, lines
// broken), where each element lands and how tall the band prints. Subreport elements
// are left to the composer. Texts that will not print whole (a one-line field wider
// than its box, wrapped lines below a band of fixed height, a line past the paper's
// edge) are listed on the measured band, so that none is lost without a word.
class BandMeasurer
{
public:
    using Totals = std::map<QString, double>; // field name (upper case) -> sum

    struct Context
    {
        const RowSource *data = nullptr;
        int row = -1;
        int pageNumber = 1;
        QDateTime runTime;
        const Totals *groupTotals = nullptr;
        const Totals *reportTotals = nullptr;
        // The paper's left and right edges from the band's left edge (mm): a text line
        // that runs past them is recorded as cut. Unbounded unless the composer says.
        double paperLeftMm = -std::numeric_limits<double>::infinity();
        double paperRightMm = std::numeric_limits<double>::infinity();
        const ReportData *run = nullptr; // the run's conditions and pictures; none when null
    };

    explicit BandMeasurer(const TextMeasurer &measurer);

    MeasuredBand measure(const Band &band, const Context &context) const;
    QString textOf(const Element &element, const Context &context) const;
    // Whether the element prints in the context's run.
    static bool shows(const Element &element, const Context &context);

private:
    void placeText(const Element &element, const Band &band, const Context &context, MeasuredBand &out,
                   double &bottomMm) const;
    // Shows a cut number's box as a row of "#" that fits it.
    void showAsHashes(PlacedItem &item, const ReportFont &font) const;
    const TextMeasurer &m_measurer;
};

} // namespace engine
