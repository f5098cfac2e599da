/*
 * Builds the end of report R01 in millimetres: the summary band of grand totals, which holds the
 * two legend subreports, and the child report of each legend. Both legends come from one builder,
 * legend, which takes a LegendNames record of element names, the code column, the caption and the
 * few sizes that differ, so the rest of their geometry is shared. Each legend prints its code,
 * DESCRICAO and QTDE once per record, then a "Total" row summing QTDE. summary reaches the legends
 * through Layout::kDestinationLegend and Layout::kReasonsLegend.
 */
#include "reports/r01/summarylayout.h"

#include "engine/colours.h"
#include "reports/r01/layout.h"

namespace r01 {

using engine::Align;
using engine::Band;
using engine::Element;
using engine::ReportFont;

namespace {

// The names of one legend's elements; both legends share the same geometry.
struct LegendNames
{
    QString report, title, detail, summary;
    QString titleBox, caption, codeHeading, descriptionHeading, quantityHeading;
    QString codeCell, descriptionCell, code, description, quantityCell, quantity;
    QString totalQuantityCell, totalLabelCell, totalLabel, total;
    // The data column shown in the code cell; the description and quantity columns are fixed as
    // DESCRICAO and QTDE for both legends.
    QString codeField;
    QString captionText;
    double captionWidthMm;
    // Where the code text sits inside the 12.7 mm code cell, e.g. 1.323 + 10.054 ends at 11.377 mm
    // for the destinations legend and 2.646 + 7.938 at 10.584 mm for the reasons legend.
    double codeLeftMm, codeWidthMm;
};

// Returns a new definition that the caller owns; every name and size that differs between the
// legends comes from n.
std::unique_ptr<engine::ReportDefinition> legend(const LegendNames &n)
{
    auto child = std::make_unique<engine::ReportDefinition>();
    child->name = n.report;
    // A text of the legend goes by the legend's caption and its column ("Habilitações: Código").
    const auto headed = [&n](Element e, const QString &column) {
        e.heading = n.captionText + QStringLiteral(": ") + column;
        return e;
    };

    // The grey title box is 153.723 mm wide, the right edge of the quantity cell below (141.023 +
    // 12.7), so title and rows line up.
    Element titleBox = Element::rectangle(n.titleBox, 0, 0, 153.723, 11.906);
    titleBox.fill = engine::colours::kBoxGrey;
    child->title.name = n.title;
    child->title.heightMm = 11.906;
    child->title.elements = {
        titleBox,
        Element::label(n.caption, n.captionText, 1.058, 2.381, n.captionWidthMm, 3.81, arial(9, true), Align::Left),
        Element::label(n.codeHeading, QStringLiteral("Código"), 1.588, 7.673, 8.996, 3.44, arial(8), Align::Right),
        Element::label(n.descriptionHeading, QStringLiteral("Descrição"), 13.758, 7.673, 12.615, 3.26, arial(8),
                       Align::Left),
        Element::label(n.quantityHeading, QStringLiteral("Qtde"), 142.346, 7.673, 10.054, 3.44, arial(8),
                       Align::Right),
    };

    child->detail.name = n.detail;
    child->detail.heightMm = 4.763;
    // A detail row is drawn once per legend record: the code cell from 0 to 12.7 mm, the
    // description cell from 12.435 to 141.287 mm and the quantity cell from 141.023 to 153.723 mm.
    child->detail.elements = {
        Element::rectangle(n.codeCell, 0, 0, 12.7, 4.763),
        Element::rectangle(n.descriptionCell, 12.435, 0, 128.852, 4.763),
        headed(Element::dataField(n.code, n.codeField, n.codeLeftMm, 0.794, n.codeWidthMm, 3.44, arial(8),
                                  Align::Right),
               QStringLiteral("Código")),
        headed(Element::dataField(n.description, QStringLiteral("DESCRICAO"), 13.758, 0.794, 126.207, 3.44, arial(8),
                                  Align::Left),
               QStringLiteral("Descrição")),
        Element::rectangle(n.quantityCell, 141.023, 0, 12.7, 4.763),
        headed(Element::dataField(n.quantity, QStringLiteral("QTDE"), 141.552, 0.794, 10.848, 3.44, arial(8),
                                  Align::Right),
               QStringLiteral("Qtde")),
    };

    child->summary.name = n.summary;
    // The band is 6.085 mm high while its cells are 4.763 mm, leaving a gap below the total row.
    child->summary.heightMm = 6.085;
    child->summary.elements = {
        Element::rectangle(n.totalQuantityCell, 141.023, 0, 12.7, 4.763),
        Element::rectangle(n.totalLabelCell, 0, 0, 141.288, 4.763),
        Element::label(n.totalLabel, QStringLiteral("Total"), 1.058, 0.529, 12.7, 3.704, arial(8, true), Align::Left),
        headed(Element::sum(n.total, QStringLiteral("QTDE"), engine::SumScope::Report, 142.346, 0.529, 10.054, 3.704,
                            arial(8, true), Align::Right),
               QStringLiteral("Total")),
    };
    return child;
}

} // namespace

Band SummaryLayout::summary()
{
    // One bold 9 pt font serves the "Total Geral" label and the three grand totals, so they read
    // as one row.
    const ReportFont totals = arial(9, true);
    // Each grand total sits at top 1.058 mm with height 3.969 mm, right-aligned, and sums its
    // field over every row of the main report.
    const auto grandTotal = [&totals](const QString &name, const QString &field, double leftMm, double widthMm) {
        return Element::sum(name, field, engine::SumScope::Report, leftMm, 1.058, widthMm, 3.969, totals,
                            Align::Right);
    };
    Band band;
    Element reasonsLegend =
        Element::subReport(QStringLiteral("ppSubReport1"), Layout::kReasonsLegend, 0, 22.225, 284.3, 5.027);
    // The reasons legend is drawn only when Layout::ReasonsLegend holds; the destinations legend,
    // at 12.435 mm, has no condition.
    reasonsLegend.shownWhen = Layout::ReasonsLegend;
    band.name = QStringLiteral("ppSummaryBand1");
    // The height is the bottom of the reasons legend subreport: 22.225 + 5.027 = 27.252 mm.
    band.heightMm = 27.252;
    band.dynamic = true;
    band.elements = {
        Element::rectangle(QStringLiteral("ppShape14"), 150.813, 0, 11.642, 5.556),
        Element::rectangle(QStringLiteral("ppShape29"), 173.567, 0, 11.642, 5.556),
        Element::line(QStringLiteral("ppLine6"), 0, 0, 284.3, 0.265, engine::LineEdge::Top, 0.75),
        Element::rectangle(QStringLiteral("ppShape15"), 162.19, 0, 11.642, 5.556),
        Element::label(QStringLiteral("ppLabel14"), QStringLiteral("Total Geral"), 130.133, 1.323, 16.679, 3.895,
                       totals, Align::Right),
        grandTotal(QStringLiteral("ppDBCalc1"), QStringLiteral("QUANTIDADE_BOI"), 151.607, 10.054),
        grandTotal(QStringLiteral("ppDBCalc2"), QStringLiteral("QUANTIDADE_VACA"), 162.984, 10.319),
        reasonsLegend,
        grandTotal(QStringLiteral("ppDBCalc10"), QStringLiteral("QUANTIDADE_TOTAL"), 175.684, 8.467),
        Element::subReport(QStringLiteral("ppSubReport2"), Layout::kDestinationLegend, 0, 12.435, 284.3, 5.027),
    };
    return band;
}

std::unique_ptr<engine::ReportDefinition> SummaryLayout::destinationLegend()
{
    LegendNames n;
    n.report = QStringLiteral("ppChildReport2");
    n.title = QStringLiteral("ppTitleBand2");
    n.detail = QStringLiteral("ppDetailBand3");
    n.summary = QStringLiteral("ppSummaryBand3");
    n.titleBox = QStringLiteral("ppShape18");
    n.caption = QStringLiteral("ppLabel24");
    n.codeHeading = QStringLiteral("ppLabel26");
    n.descriptionHeading = QStringLiteral("ppLabel28");
    n.quantityHeading = QStringLiteral("ppLabel33");
    n.codeCell = QStringLiteral("ppShape24");
    n.descriptionCell = QStringLiteral("ppShape25");
    n.code = QStringLiteral("ppDBText8");
    n.description = QStringLiteral("ppDBText9");
    n.quantityCell = QStringLiteral("ppShape26");
    n.quantity = QStringLiteral("ppDBText11");
    n.totalQuantityCell = QStringLiteral("ppShape27");
    n.totalLabelCell = QStringLiteral("ppShape28");
    n.totalLabel = QStringLiteral("ppLabel34");
    n.total = QStringLiteral("ppDBCalc6");
    // The destinations legend shows SIGLA as its code and is captioned "Habilitações".
    n.codeField = QStringLiteral("SIGLA");
    n.captionText = QStringLiteral("Habilitações");
    n.captionWidthMm = 18.796;
    n.codeLeftMm = 1.323;
    n.codeWidthMm = 10.054;
    return legend(n);
}

std::unique_ptr<engine::ReportDefinition> SummaryLayout::reasonsLegend()
{
    LegendNames n;
    n.report = QStringLiteral("ppChildReport1");
    n.title = QStringLiteral("ppTitleBand1");
    n.detail = QStringLiteral("ppDetailBand2");
    n.summary = QStringLiteral("ppSummaryBand2");
    n.titleBox = QStringLiteral("ppShape20");
    n.caption = QStringLiteral("ppLabel21");
    n.codeHeading = QStringLiteral("ppLabel22");
    n.descriptionHeading = QStringLiteral("ppLabel23");
    n.quantityHeading = QStringLiteral("ppLabel9");
    n.codeCell = QStringLiteral("ppShape21");
    n.descriptionCell = QStringLiteral("ppShape23");
    n.code = QStringLiteral("ppDBText17");
    n.description = QStringLiteral("ppDBText18");
    n.quantityCell = QStringLiteral("ppShape22");
    n.quantity = QStringLiteral("ppDBText5");
    n.totalQuantityCell = QStringLiteral("ppShape38");
    n.totalLabelCell = QStringLiteral("ppShape1");
    n.totalLabel = QStringLiteral("ppLabel30");
    n.total = QStringLiteral("ppDBCalc11");
    // The reasons legend shows MOTIVO as its code; its longer caption needs 43.265 mm, against
    // 18.796 mm for the destinations legend.
    n.codeField = QStringLiteral("MOTIVO");
    n.captionText = QStringLiteral("Motivos de Desclassificação");
    n.captionWidthMm = 43.265;
    n.codeLeftMm = 2.646;
    n.codeWidthMm = 7.938;
    return legend(n);
}

} // namespace r01
