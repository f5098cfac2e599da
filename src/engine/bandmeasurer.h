#pragma once

#include "engine/band.h"
#include "engine/measuredband.h"

#include <QDateTime>

#include <map>

namespace engine {

class RowSource;
struct ReportData;
class TextMeasurer;

// Measures a band for one record: the texts it prints (values formatted, lines
// broken), where each element lands and how tall the band prints. Subreport elements
// are left to the composer.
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
        const ReportData *run = nullptr; // the run's conditions and pictures; none when null
    };

    explicit BandMeasurer(const TextMeasurer &measurer);

    MeasuredBand measure(const Band &band, const Context &context) const;
    QString textOf(const Element &element, const Context &context) const;
    // Whether the element prints in the context's run.
    static bool shows(const Element &element, const Context &context);

private:
    void placeText(const Element &element, const Context &context, MeasuredBand &out, double &bottomMm) const;
    const TextMeasurer &m_measurer;
};

} // namespace engine
