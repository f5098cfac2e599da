#pragma once

#include "engine/reportfont.h"
#include "engine/units.h"

#include <QColor>
#include <QString>

namespace engine {

enum class ElementKind { Label, DataField, DataMemo, Rectangle, Line, Image, SystemVariable, Sum, SubReport };
enum class Align { Left, Centre, Right };
// How text is broken into lines: not at all, between words (in a memo a word wider
// than the box is broken between characters so nothing runs past the box; a label's
// words stay whole), or at any character.
enum class WrapMode { None, Words, AnyCharacter };
enum class LineEdge { Top, Bottom, Left, Right };
enum class SystemValue { PageNumber, DateTime };
enum class SumScope { Group, Report };
// How a data value becomes text: its ordinary form, a date in dateFormat, or a
// date-time as the date (dd/MM/yyyy), a blank and the time of day.
enum class ValueFormat { Plain, Date, DateTime };

// One element of a band, as plain values. Positions are millimetres from the band's
// top-left corner; the band's left edge is the left page margin. Elements print in
// the order of their band's list; a later element paints over an earlier one.
struct Element
{
    QString name;
    ElementKind kind = ElementKind::Label;
    double leftMm = 0;
    double topMm = 0;
    double widthMm = 0;
    double heightMm = 0;
    bool visible = true;
    // The name of a condition the report declares: the element prints only in runs
    // where it holds. Empty: always.
    QString shownWhen;

    // Texts: labels, data fields, memos, system variables, sums.
    QString text;  // a label's caption
    QString field; // the field of a data field, memo or sum
    // What a person knows this text by: the column heading or label the page prints for
    // it ("Empresa", "Pecuarista"). Messages about the text (a text cut on the page) name
    // it so; empty: a label goes by its own text, any other element by its name.
    QString heading;
    ReportFont font;
    Align align = Align::Left;
    WrapMode wrap = WrapMode::None;
    ValueFormat format = ValueFormat::Plain;
    QString dateFormat = QStringLiteral("dd/MM/yyyy"); // for ValueFormat::Date
    // The box is as wide as the printed text and keeps its right edge (left + width).
    bool sizedToTextFromRight = false;
    SystemValue system = SystemValue::PageNumber;
    SumScope sumScope = SumScope::Report;

    // Rectangles: a fill (none when invalid) and a thin black outline.
    QColor fill = Qt::white;
    bool outline = true;

    // Lines: the edge of the box they are drawn on, their weight, and whether they run
    // over the whole height of the band as printed.
    LineEdge edge = LineEdge::Right;
    double weightPt = units::kThinRulePt; // pt
    bool spansBandHeight = false;

    // Images: the name of a picture the report declares and each run supplies, scaled
    // into the box with its aspect ratio kept, centred. A run without it leaves the box empty.
    QString picture;

    // Subreports: index of the child report in ReportDefinition::children.
    int childIndex = -1;
    bool keepTogether = true;

    double bottomMm() const { return topMm + heightMm; }
    // The heading, or what stands for it when the element has none.
    QString headingOrName() const;

    static Element label(const QString &name, const QString &caption, double leftMm, double topMm,
                         double widthMm, double heightMm, const ReportFont &font, Align align);
    static Element dataField(const QString &name, const QString &field, double leftMm, double topMm,
                             double widthMm, double heightMm, const ReportFont &font, Align align);
    static Element memo(const QString &name, const QString &field, double leftMm, double topMm,
                        double widthMm, double heightMm, const ReportFont &font, Align align,
                        WrapMode wrap = WrapMode::Words);
    static Element rectangle(const QString &name, double leftMm, double topMm, double widthMm,
                             double heightMm);
    static Element line(const QString &name, double leftMm, double topMm, double widthMm,
                        double heightMm, LineEdge edge, double weightPt);
    static Element imageBox(const QString &name, const QString &picture, double leftMm, double topMm,
                            double widthMm, double heightMm);
    static Element systemVariable(const QString &name, SystemValue value, double leftMm, double topMm,
                                  double widthMm, double heightMm, const ReportFont &font, Align align);
    static Element sum(const QString &name, const QString &field, SumScope scope, double leftMm,
                       double topMm, double widthMm, double heightMm, const ReportFont &font, Align align);
    static Element subReport(const QString &name, int childIndex, double leftMm, double topMm,
                             double widthMm, double heightMm);
};

} // namespace engine
