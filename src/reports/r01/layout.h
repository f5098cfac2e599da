#pragma once

#include "engine/reportdefinition.h"
#include "engine/reportfont.h"

#include <QList>
#include <QString>

#include <memory>

namespace r01 {

// The report's typeface, Arial, at a size in points.
engine::ReportFont arial(double points, bool bold = false, bool italic = false);

// The printed form of report R01 as data: the page set-up of ppRelatorio, its page
// header, rows grouped by lot (SEQUENCIA_QUEBRA) with the lot footer, the page
// footer, and (through SummaryLayout) the summary band with the grand totals and
// the two legends. Every element carries its design name, so that tests find it by
// that name; what a run decides is declared as conditions and a picture.
class Layout
{
public:
    // Index of each legend in the report's children.
    static constexpr int kReasonsLegend = 0;      // ppChildReport1, printed by ppSubReport1
    static constexpr int kDestinationLegend = 1;  // ppChildReport2, printed by ppSubReport2

    // Conditions a run sets: "Emissão:" (ppLabel3) and the run's date and time
    // (ppSystemVariable1) print under EmissionDate, the reasons legend (ppSubReport1)
    // under ReasonsLegend.
    static inline const QString EmissionDate = QStringLiteral("EmissionDate");
    static inline const QString ReasonsLegend = QStringLiteral("ReasonsLegend");
    // The picture a run supplies for ppImage1.
    static inline const QString CompanyLogo = QStringLiteral("CompanyLogo");

    // The whole report, its declarations checked; throws EngineError when an element
    // names an undeclared condition or picture.
    static std::unique_ptr<engine::ReportDefinition> build();

    // The report of a day without rows: the top of the page header (title, logo,
    // company, line, slaughter day, inspection number), the page footer with the
    // emission date, and one line under the header that says there is no record
    // (lblNenhumRegistro, the field NoRecordField). Its one row holds the fields the
    // header and footer print and the notice.
    static inline const QString NoRecordField = QStringLiteral("NENHUM_REGISTRO");
    static std::unique_ptr<engine::ReportDefinition> buildEmptyDay();

    // A column of the report's rows as the page prints it: the detail field and the
    // heading above it, its labels read top line first, left to right, in one line.
    struct Column
    {
        QString field;
        QString heading;
    };
    // The printed columns, left to right, from the page header's column headings and
    // the detail band's fields.
    static QList<Column> columns();

    static engine::Band pageHeader();
    static engine::Band detail();
    static engine::Band groupFooter();
    static engine::Band pageFooter();
};

} // namespace r01
