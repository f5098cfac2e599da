/*
 * Describes report R01 as engine::Band values of named, positioned elements measured in
 * millimetres, and each band function returns a fresh Band on every call. build() gathers the
 * bands with SummaryLayout's summary and two legends, gives the main report's texts their
 * headings, declares the conditions and the picture, and checks them. buildEmptyDay() reuses the
 * top of pageHeader() and the page footer around a one-line notice. columns() reads the column
 * headings back from the geometry: a header label belongs to a detail field when the label's
 * horizontal centre lies within that field.
 */
#include "reports/r01/layout.h"

#include "engine/colours.h"
#include "reports/r01/summarylayout.h"

#include <algorithm>

namespace r01 {

using engine::Align;
using engine::Band;
using engine::Element;
using engine::ReportFont;
using engine::LineEdge;

// Every font in this file comes from here, except ppLabel2's Verdana.
ReportFont arial(double points, bool bold, bool italic)
{
    return ReportFont{QStringLiteral("Arial"), points, bold, italic};
}

namespace {

// A filled shape with no border, used for ppShape31, the box that holds the R01 label (273.58 to
// 284.163 mm across).
Element greyBox(const QString &name, double leftMm, double topMm, double widthMm, double heightMm)
{
    Element e = Element::rectangle(name, leftMm, topMm, widthMm, heightMm);
    e.fill = engine::colours::kBoxGrey;
    e.outline = false;
    return e;
}

// Sets word wrapping on a copy; used for the headings in narrow boxes such as Macho, Fêmea, Total,
// Habilitação and GTA.
Element wrapped(Element e)
{
    e.wrap = engine::WrapMode::Words;
    return e;
}

// The condition must be one of the report's declared conditions, which checkDeclarations()
// enforces by throwing.
Element shownWhen(Element e, const QString &condition)
{
    e.shownWhen = condition;
    return e;
}

// A column line of a row: 0.75 pt on the right edge of its box, over the row's printed height.
Element columnLine(const QString &name, double leftMm, double widthMm)
{
    // The 8.202 height matches the detail band. ppLine2, at left 6.879 and width 1.058, puts its
    // stroke at 7.937 mm, just right of the Lote field's box, which ends at 7.673 mm.
    Element e = Element::line(name, leftMm, 0, widthMm, 8.202, LineEdge::Right, 0.75);
    e.spansBandHeight = true;
    return e;
}

// The heading each text of the main report goes by when the person is told of it (a
// text cut on the page): the label printed beside it or the column heading above it.
// The legends name their own (SummaryLayout).
void giveHeadings(std::initializer_list<Band *> bands)
{
    // Keyed by design name. An element whose name is not listed keeps its heading as it was, and a
    // listed name that no band holds is passed over. Names are compared as Latin-1, while the
    // headings carry accented letters and are read as UTF-8.
    static const std::pair<const char *, const char *> headings[] = {
        {"ppDBText4", "Empresa"},
        {"ppDBText6", "Linha Produção"},
        {"ppDBText10", "Data do Abate"},
        {"ppDBText21", "SIF"},
        {"ppDBText1", "Lote"},
        {"ppDBMemo2", "Curral"},
        {"ppDBMemo4", "Data de Chegada"},
        {"ppDBMemo5", "Pecuarista"},
        {"ppDBMemo6", "Propriedade Rural"},
        {"ppDBMemo7", "Cidade"},
        {"ppDBText2", "Macho"},
        {"ppDBText14", "Fêmea"},
        {"ppDBText20", "Total"},
        {"ppDBText7", "Habilitação"},
        {"ppDBMemo1", "GTA"},
        {"ppDBMemo3", "NC (Qtde - Motivo)"},
        {"ppDBCalc3", "Macho (total do lote)"},
        {"ppDBCalc4", "Fêmea (total do lote)"},
        {"ppDBCalc5", "Total (total do lote)"},
        {"ppDBCalc1", "Macho (Total Geral)"},
        {"ppDBCalc2", "Fêmea (Total Geral)"},
        {"ppDBCalc10", "Total (Total Geral)"},
        {"ppSystemVariable3", "Pag."},
        {"ppSystemVariable1", "Emissão"},
        {"ppDBText22", "Usuário"},
    };
    for (Band *band : bands) {
        for (Element &element : band->elements) {
            for (const auto &[name, heading] : headings) {
                if (element.name == QLatin1String(name))
                    element.heading = QString::fromUtf8(heading);
            }
        }
    }
}

// The top of the page header's column-heading boxes: every label from there down is
// part of a column's heading.
constexpr double ColumnHeadingsTopMm = 41.01;

} // namespace

// detail() and pageHeader() are built afresh here, so this needs no report object.
QList<Layout::Column> Layout::columns()
{
    QList<Element> fields;
    for (const Element &element : detail().elements) {
        // Only data fields and memos make columns; lines and other kinds in the detail band are
        // left out.
        if (element.kind == engine::ElementKind::DataField || element.kind == engine::ElementKind::DataMemo)
            fields << element;
    }
    // Sorting by left edge puts the result in left-to-right order.
    std::sort(fields.begin(), fields.end(), [](const Element &a, const Element &b) { return a.leftMm < b.leftMm; });
    QList<Element> labels;
    for (const Element &element : pageHeader().elements) {
        // Labels above ColumnHeadingsTopMm (Empresa:, Linha Produção:, the title) are not
        // headings.
        if (element.kind == engine::ElementKind::Label && element.topMm >= ColumnHeadingsTopMm)
            labels << element;
    }
    // Labels whose tops round to the same millimetre stand on one line.
    std::sort(labels.begin(), labels.end(), [](const Element &a, const Element &b) {
        // Rounding puts NC (top 41.804, which rounds to 42) on its own line before Qtde and Motivo
        // (47.625 and 47.595, both 48), which then go by left edge.
        return qRound(a.topMm) != qRound(b.topMm) ? a.topMm < b.topMm : a.leftMm < b.leftMm;
    });
    QList<Column> columns;
    for (const Element &field : fields) {
        QStringList words;
        for (const Element &label : labels) {
            const double centreMm = label.leftMm + label.widthMm / 2;
            // Worked through for ppDBMemo3, which spans 245.798 to 283.104 mm: the centres of NC
            // (264.716), Qtde  - (259.821) and Motivo (272.786) all fall inside, giving NC Qtde -
            // Motivo once simplified() folds the double space.
            if (centreMm >= field.leftMm && centreMm <= field.leftMm + field.widthMm)
                words << label.text;
        }
        // A field with no label over it gets an empty heading.
        columns << Column{field.field, words.join(QLatin1Char(' ')).simplified()};
    }
    return columns;
}

Band Layout::pageHeader()
{
    const ReportFont heading = arial(9, true);
    Band band;
    band.name = QStringLiteral("ppHeaderBand1");
    // 52.652 is where the column-heading boxes end: 41.01 + 11.642.
    band.heightMm = 52.652;

    Element date = Element::dataField(QStringLiteral("ppDBText10"), QStringLiteral("P_DATA_ABATE"), 35.719, 30.163,
                                      34.66, 4.233, arial(8), Align::Left);
    // Shown as dd/MM/yyyy, unlike the detail band's arrival time, which has no format set.
    date.format = engine::ValueFormat::Date;
    date.dateFormat = QStringLiteral("dd/MM/yyyy");
    Element inspection = Element::dataField(QStringLiteral("ppDBText21"), QStringLiteral("SIF"), 270.934, 31.221,
                                            0.794, 3.704, arial(8, false, true), Align::Right);
    // Right-aligned, with its box ending at 270.934 + 0.794 = 271.728 mm, left of the grey box at
    // 273.58 that frames R01.
    inspection.sizedToTextFromRight = true;

    // The column-heading boxes share top 41.01 and height 11.642 and mostly sit at the x positions
    // the detail band's column lines use (18.256, 45.508, 80.169 and so on). The side strips
    // ppShape33 and ppShape32 run from 33.602 for 19.05 mm, down to the band's bottom at 52.652.
    band.elements = {
        Element::rectangle(QStringLiteral("ppShape30"), 0, 18.521, 284.3, 17.727),
        greyBox(QStringLiteral("ppShape31"), 273.58, 29.633, 10.583, 6.35),
        Element::imageBox(QStringLiteral("ppImage1"), CompanyLogo, 0, 1.058, 48.948, 16.404),
        Element::label(QStringLiteral("ppLabel1"),
                       QStringLiteral("Monitoramento Diário de Animais - Ocorrências Etapa Curral"), 107.421,
                       11.642, 175.155, 5.821, arial(14, true), Align::Right),
        Element::label(QStringLiteral("ppLabel5"), QStringLiteral("Linha Produção:"), 9.26, 25.4, 24.871, 3.44,
                       arial(8, true), Align::Right),
        Element::dataField(QStringLiteral("ppDBText6"), QStringLiteral("LINHA_PRODUCAO"), 35.719, 25.4, 105.304,
                           3.704, arial(8), Align::Left),
        Element::label(QStringLiteral("ppLabel12"), QStringLiteral("Data do Abate:"), 12.435, 30.163, 21.696, 3.44,
                       arial(8, true), Align::Right),
        date,
        inspection,
        Element::label(QStringLiteral("ppLabel25"), QStringLiteral("R01"), 275.463, 30.427, 7.112, 4.657,
                       arial(11, true), Align::Right),
        Element::label(QStringLiteral("ppLabel19"), QStringLiteral("Empresa:"), 9.26, 20.902, 24.871, 3.44,
                       arial(8, true), Align::Right),
        Element::dataField(QStringLiteral("ppDBText4"), QStringLiteral("EMPRESA"), 35.719, 20.902, 105.304, 3.704,
                           arial(8), Align::Left),
        Element::rectangle(QStringLiteral("ppShape33"), 0, 33.602, 0.265, 19.05),
        Element::rectangle(QStringLiteral("ppShape39"), 18.256, ColumnHeadingsTopMm, 27.517, 11.642),
        Element::rectangle(QStringLiteral("ppShape19"), 244.74, ColumnHeadingsTopMm, 39.688, 11.642),
        Element::rectangle(QStringLiteral("ppShape5"), 0, ColumnHeadingsTopMm, 7.938, 11.642),
        Element::rectangle(QStringLiteral("ppShape10"), 45.508, ColumnHeadingsTopMm, 35.19, 11.642),
        Element::rectangle(QStringLiteral("ppShape9"), 150.813, ColumnHeadingsTopMm, 11.642, 11.642),
        Element::label(QStringLiteral("ppLabel10"), QStringLiteral("Pecuarista"), 55.69, 47.625, 18.785, 4.233,
                       heading, Align::Left),
        Element::rectangle(QStringLiteral("ppShape2"), 244.475, 46.302, 39.952, 6.35),
        Element::label(QStringLiteral("ppLabel13"), QStringLiteral("Motivo"), 268.023, 47.595, 9.525, 4.233,
                       heading, Align::Centre),
        Element::label(QStringLiteral("ppLabel15"), QStringLiteral("Lote"), 0.794, 47.625, 6.615, 4.498, heading,
                       Align::Left),
        Element::rectangle(QStringLiteral("ppShape7"), 7.673, ColumnHeadingsTopMm, 10.848, 11.642),
        Element::label(QStringLiteral("ppLabel16"), QStringLiteral("Curral"), 8.467, 47.625, 9.26, 4.498, heading,
                       Align::Left),
        Element::rectangle(QStringLiteral("ppShape8"), 80.169, ColumnHeadingsTopMm, 37.835, 11.642),
        Element::label(QStringLiteral("ppLabel17"), QStringLiteral("Propriedade Rural"), 85.859, 47.625, 27.517,
                       4.233, heading, Align::Centre),
        Element::rectangle(QStringLiteral("ppShape11"), 117.74, ColumnHeadingsTopMm, 33.338, 11.642),
        Element::label(QStringLiteral("ppLabel18"), QStringLiteral("Cidade"), 129.336, 47.625, 10.583, 3.704,
                       heading, Align::Centre),
        Element::rectangle(QStringLiteral("ppShape3"), 162.19, ColumnHeadingsTopMm, 11.642, 11.642),
        Element::rectangle(QStringLiteral("ppShape4"), 205.317, ColumnHeadingsTopMm, 39.688, 11.642),
        wrapped(Element::label(QStringLiteral("ppLabel11"), QStringLiteral("GTA"), 206.375, 47.625, 37.571, 4.233,
                               heading, Align::Centre)),
        Element::rectangle(QStringLiteral("ppShape32"), 284.163, 33.602, 0.265, 19.05),
        Element::rectangle(QStringLiteral("ppShape36"), 173.567, ColumnHeadingsTopMm, 11.642, 11.642),
        wrapped(Element::label(QStringLiteral("ppLabel27"), QStringLiteral("Total"), 174.625, 47.625, 9.525, 4.498,
                               heading, Align::Centre)),
        Element::label(QStringLiteral("ppLabel7"), QStringLiteral("NC"), 262.467, 41.804, 4.498, 3.704, heading,
                       Align::Centre),
        Element::label(QStringLiteral("ppLabel31"), QStringLiteral("Qtde  -"), 252.148, 47.625, 15.346, 4.233,
                       heading, Align::Centre),
        Element::label(QStringLiteral("ppLabel32"), QStringLiteral("Data de Chegada"), 19.935, 47.625, 24.454,
                       3.704, heading, Align::Left),
        wrapped(Element::label(QStringLiteral("ppLabel6"), QStringLiteral("Macho"), 151.607, 47.625, 10.054, 4.498,
                               heading, Align::Centre)),
        wrapped(Element::label(QStringLiteral("ppLabel8"), QStringLiteral("Fêmea"), 162.984, 47.625, 10.319, 4.498,
                               heading, Align::Centre)),
        Element::rectangle(QStringLiteral("ppShape12"), 184.944, ColumnHeadingsTopMm, 20.638, 11.642),
        wrapped(Element::label(QStringLiteral("ppLabel20"), QStringLiteral("Habilitação"), 186.757, 47.625, 17.018,
                               3.81, heading, Align::Centre)),
    };
    return band;
}

Band Layout::detail()
{
    // Every detail text is regular 7 pt Arial.
    const ReportFont text = arial(7);
    Band band;
    band.name = QStringLiteral("ppDetailBand1");
    // columnLine gives every rule this same 8.202 mm, so the rules start as tall as the band.
    // dynamic is set on this band only.
    band.heightMm = 8.202;
    band.dynamic = true;

    Element arrival = Element::memo(QStringLiteral("ppDBMemo4"), QStringLiteral("DATA_CHEGADA"), 21.696, 0, 20.902,
                                    3.44, text, Align::Centre);
    // A date and time, with no dateFormat given here, unlike the header's slaughter day.
    arrival.format = engine::ValueFormat::DateTime;

    // The text fields sit between the rules: for example, QUANTIDADE_BOI spans 151.607 to 161.661
    // mm, between ppLine22 at 150.813 and ppLine3 at 162.19.
    band.elements = {
        Element::dataField(QStringLiteral("ppDBText1"), QStringLiteral("SEQUENCIA"), 1.058, 0, 6.615, 3.472, text,
                           Align::Right),
        columnLine(QStringLiteral("ppLine2"), 6.879, 1.058),
        columnLine(QStringLiteral("ppLine3"), 162.19, 0.265),
        columnLine(QStringLiteral("ppLine4"), 0, 0.265),
        columnLine(QStringLiteral("ppLine5"), 284.163, 0.265),
        Element::dataField(QStringLiteral("ppDBText2"), QStringLiteral("QUANTIDADE_BOI"), 151.607, 0, 10.054, 3.44,
                           text, Align::Right),
        columnLine(QStringLiteral("ppLine20"), 18.256, 0.265),
        columnLine(QStringLiteral("ppLine7"), 80.169, 0.265),
        columnLine(QStringLiteral("ppLine21"), 117.74, 0.265),
        columnLine(QStringLiteral("ppLine22"), 150.813, 0.265),
        Element::dataField(QStringLiteral("ppDBText14"), QStringLiteral("QUANTIDADE_VACA"), 162.984, 0, 10.319,
                           3.44, text, Align::Right),
        columnLine(QStringLiteral("ppLine9"), 173.567, 0.265),
        columnLine(QStringLiteral("ppLine11"), 184.944, 0.265),
        Element::dataField(QStringLiteral("ppDBText20"), QStringLiteral("QUANTIDADE_TOTAL"), 175.684, 0, 8.467,
                           3.44, text, Align::Right),
        columnLine(QStringLiteral("ppLine13"), 244.74, 0.265),
        Element::memo(QStringLiteral("ppDBMemo1"), QStringLiteral("GTA"), 206.375, 0, 37.042, 3.472, text,
                      Align::Centre),
        Element::memo(QStringLiteral("ppDBMemo2"), QStringLiteral("CURRAL"), 8.467, 0, 9.26, 3.44, text,
                      Align::Centre),
        Element::memo(QStringLiteral("ppDBMemo3"), QStringLiteral("QTDE_MOTIVO_NC"), 245.798, 0, 37.306, 3.44, text,
                      Align::Left, engine::WrapMode::AnyCharacter),
        columnLine(QStringLiteral("ppLine10"), 45.508, 0.265),
        arrival,
        columnLine(QStringLiteral("ppLine8"), 205.582, 0.265),
        Element::dataField(QStringLiteral("ppDBText7"), QStringLiteral("SIGLA"), 185.738, 0, 19.05, 3.429, text,
                           Align::Left),
        Element::memo(QStringLiteral("ppDBMemo5"), QStringLiteral("PECUARISTA"), 46.567, 0.265, 32.808, 3.44, text,
                      Align::Centre),
        Element::memo(QStringLiteral("ppDBMemo6"), QStringLiteral("PROPRIEDADE"), 81.756, 0.265, 34.66, 3.44, text,
                      Align::Centre),
        Element::memo(QStringLiteral("ppDBMemo7"), QStringLiteral("CIDADE"), 118.798, 0.265, 30.956, 3.44, text,
                      Align::Centre),
    };
    return band;
}

Band Layout::groupFooter()
{
    // The sums print in bold at the detail's 7 pt.
    const ReportFont sums = arial(7, true);
    // Each lot sum takes the left and width of the detail field it totals, so ppDBCalc3 stands
    // under QUANTIDADE_BOI at 151.607 for 10.054 mm.
    const auto lotSum = [&sums](const QString &name, const QString &field, double leftMm, double widthMm) {
        // SumScope::Group totals over one lot, the group that build() keys on SEQUENCIA_QUEBRA.
        return Element::sum(name, field, engine::SumScope::Group, leftMm, 1.323, widthMm, 2.91, sums, Align::Right);
    };
    Band band;
    band.name = QStringLiteral("ppGroupFooterBand1");
    band.heightMm = 4.763;
    // The outer frame covers the band's full 4.763 mm; the three boxes repeat the header's Macho,
    // Fêmea and Total box positions (150.813, 162.19, 173.567).
    band.elements = {
        Element::rectangle(QStringLiteral("ppShape6"), 0, 0, 284.3, 4.763),
        Element::rectangle(QStringLiteral("ppShape13"), 150.813, 0, 11.642, 4.763),
        Element::rectangle(QStringLiteral("ppShape16"), 162.19, 0, 11.642, 4.763),
        Element::rectangle(QStringLiteral("ppShape17"), 173.567, 0, 11.642, 4.763),
        lotSum(QStringLiteral("ppDBCalc3"), QStringLiteral("QUANTIDADE_BOI"), 151.607, 10.054),
        lotSum(QStringLiteral("ppDBCalc4"), QStringLiteral("QUANTIDADE_VACA"), 162.984, 10.319),
        lotSum(QStringLiteral("ppDBCalc5"), QStringLiteral("QUANTIDADE_TOTAL"), 175.684, 8.467),
    };
    return band;
}

Band Layout::pageFooter()
{
    // Footer texts are 10 pt, except ppLabel2.
    const ReportFont text = arial(10);
    Band band;
    band.name = QStringLiteral("ppFooterBand1");
    band.heightMm = 4.233;
    // Only ppLabel3 and ppSystemVariable1 depend on a condition; the user, the page number and the
    // rest always print.
    band.elements = {
        Element::label(QStringLiteral("ppLabel2"), QStringLiteral("VERDALIS Software"), 0, 0.528, 32.808, 3.704,
                       ReportFont{QStringLiteral("Verdana"), 9, false, false}, Align::Left),
        Element::line(QStringLiteral("ppLine1"), 0, 0, 283.898, 0.529, LineEdge::Top, 0.75),
        Element::label(QStringLiteral("ppLabel4"), QStringLiteral("Pag.:"), 266.171, 0.528, 8.202, 4.233, text,
                       Align::Left),
        Element::systemVariable(QStringLiteral("ppSystemVariable3"), engine::SystemValue::PageNumber, 275.696, 0.528,
                                8.202, 4.233, text, Align::Right),
        shownWhen(Element::systemVariable(QStringLiteral("ppSystemVariable1"), engine::SystemValue::DateTime, 225.69,
                                          0.528, 33.867, 3.969, text, Align::Left),
                  EmissionDate),
        shownWhen(Element::label(QStringLiteral("ppLabel3"), QStringLiteral("Emissão:"), 209.286, 0.528, 14.52, 4.022,
                                 text, Align::Left),
                  EmissionDate),
        Element::label(QStringLiteral("ppLabel29"), QStringLiteral("Usuário:"), 65.881, 0.528, 13.081, 4.022, text,
                       Align::Left),
        Element::dataField(QStringLiteral("ppDBText22"), QStringLiteral("USUARIO"), 81.492, 0.528, 43.921, 3.969,
                           text, Align::Left),
    };
    return band;
}

std::unique_ptr<engine::ReportDefinition> Layout::build()
{
    auto report = std::make_unique<engine::ReportDefinition>();
    report->name = QStringLiteral("ppRelatorio");
    // Rows are grouped on SEQUENCIA_QUEBRA, the group that groupFooter()'s sums total over, and
    // groupKeepTogether is set for it.
    report->groupField = QStringLiteral("SEQUENCIA_QUEBRA");
    report->groupKeepTogether = true;
    report->pageHeader = pageHeader();
    // The group header is only named; it has no elements or height.
    report->groupHeader.name = QStringLiteral("ppGroupHeaderBand1");
    report->detail = detail();
    report->groupFooter = groupFooter();
    report->summary = SummaryLayout::summary();
    report->pageFooter = pageFooter();
    // Runs after the bands are copied in, because the pointers are to the report's own bands. The
    // legends get their headings from SummaryLayout.
    giveHeadings({&report->pageHeader, &report->detail, &report->groupFooter, &report->summary, &report->pageFooter});
    // Pushed in this order to match kReasonsLegend (0) and kDestinationLegend (1).
    report->children.push_back(SummaryLayout::reasonsLegend());
    report->children.push_back(SummaryLayout::destinationLegend());
    report->conditions = {EmissionDate, ReasonsLegend};
    report->pictures = {CompanyLogo};
    // Comes last, after the conditions and pictures are declared, because it throws for any name
    // an element uses that is not declared.
    report->checkDeclarations();
    return report;
}

std::unique_ptr<engine::ReportDefinition> Layout::buildEmptyDay()
{
    auto report = std::make_unique<engine::ReportDefinition>();
    report->name = QStringLiteral("ppRelatorio");
    // The header above the column headings: with no row there is no column to head.
    report->pageHeader.name = QStringLiteral("ppHeaderBand1");
    // The height and the filter below share ColumnHeadingsTopMm, so the band ends where the
    // heading boxes began.
    report->pageHeader.heightMm = ColumnHeadingsTopMm;
    for (const Element &element : pageHeader().elements) {
        // Kept only when an element ends by 41.01 mm: ppShape30 (18.521 + 17.727 = 36.248) stays,
        // while ppShape33 (33.602 + 19.05 = 52.652) and every heading box go.
        if (element.topMm + element.heightMm <= ColumnHeadingsTopMm)
            report->pageHeader.elements.push_back(element);
    }
    // The detail band is named but empty; the one row feeds the header, the footer and the notice.
    report->detail.name = QStringLiteral("ppDetailBand1");
    report->summary.name = QStringLiteral("ppSummaryBand1");
    // 12.7 mm holds the notice, which ends at 4.233 + 5.027 = 9.26 mm.
    report->summary.heightMm = 12.7;
    // NoRecordField is a data field, so the run supplies the notice's text in the row.
    report->summary.elements = {Element::dataField(QStringLiteral("lblNenhumRegistro"), NoRecordField, 0, 4.233, 284.3, 5.027,
                                                   arial(11, true), Align::Left)};
    report->pageFooter = pageFooter();
    // Only these two bands are passed, so the summary's notice gets no heading.
    giveHeadings({&report->pageHeader, &report->pageFooter});
    // Declares the same conditions and picture as build(), though this report has no legend.
    report->conditions = {EmissionDate, ReasonsLegend};
    report->pictures = {CompanyLogo};
    report->checkDeclarations();
    return report;
}

} // namespace r01
