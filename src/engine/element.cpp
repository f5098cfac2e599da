/*
 * Builds Element values for each kind. An unnamed helper fills the box that every element shares,
 * and a second one adds font and alignment for the text kinds. Each static factory of Element
 * starts from one of these and sets only the fields its kind reads. Fields a factory leaves alone
 * keep the defaults declared in the struct, so a label's field stays empty and a line's font stays
 * the default ReportFont. headingOrName picks the name that messages use for an element.
 */
#include "engine/element.h"

namespace engine {

namespace {

// Sets only the name, the kind and the box in millimetres; every other field keeps its declared
// default, such as visible, no shownWhen condition and childIndex -1.
Element box(const QString &name, ElementKind kind, double leftMm, double topMm, double widthMm,
            double heightMm)
{
    Element e;
    e.name = name;
    e.kind = kind;
    e.leftMm = leftMm;
    e.topMm = topMm;
    e.widthMm = widthMm;
    e.heightMm = heightMm;
    return e;
}

// The shared start of every text kind: the box, then font and alignment. Wrap stays None unless
// the caller sets it, as memo does.
Element textBox(const QString &name, ElementKind kind, double leftMm, double topMm, double widthMm,
                double heightMm, const ReportFont &font, Align align)
{
    Element e = box(name, kind, leftMm, topMm, widthMm, heightMm);
    e.font = font;
    e.align = align;
    return e;
}

} // namespace

QString Element::headingOrName() const
{
    // An explicit heading wins. Otherwise a label is known by its caption, so a label with text
    // "Total" and name "lblTotal" gives "Total", while a data field with no heading falls back to
    // its element name.
    if (!heading.isEmpty())
        return heading;
    return kind == ElementKind::Label ? text : name;
}

Element Element::label(const QString &name, const QString &caption, double leftMm, double topMm,
                       double widthMm, double heightMm, const ReportFont &font, Align align)
{
    Element e = textBox(name, ElementKind::Label, leftMm, topMm, widthMm, heightMm, font, align);
    e.text = caption;
    return e;
}

Element Element::dataField(const QString &name, const QString &field, double leftMm, double topMm,
                           double widthMm, double heightMm, const ReportFont &font, Align align)
{
    Element e = textBox(name, ElementKind::DataField, leftMm, topMm, widthMm, heightMm, font, align);
    e.field = field;
    return e;
}

Element Element::memo(const QString &name, const QString &field, double leftMm, double topMm,
                      double widthMm, double heightMm, const ReportFont &font, Align align, WrapMode wrap)
{
    Element e = textBox(name, ElementKind::DataMemo, leftMm, topMm, widthMm, heightMm, font, align);
    e.field = field;
    e.wrap = wrap;
    return e;
}

Element Element::rectangle(const QString &name, double leftMm, double topMm, double widthMm,
                           double heightMm)
{
    // A rectangle keeps the struct's defaults: a white fill and an outline.
    return box(name, ElementKind::Rectangle, leftMm, topMm, widthMm, heightMm);
}

Element Element::line(const QString &name, double leftMm, double topMm, double widthMm,
                      double heightMm, LineEdge edge, double weightPt)
{
    // weightPt is in points, unlike the box in millimetres; spansBandHeight stays false unless the
    // caller sets it afterwards.
    Element e = box(name, ElementKind::Line, leftMm, topMm, widthMm, heightMm);
    e.edge = edge;
    e.weightPt = weightPt;
    return e;
}

Element Element::imageBox(const QString &name, const QString &picture, double leftMm, double topMm,
                          double widthMm, double heightMm)
{
    Element e = box(name, ElementKind::Image, leftMm, topMm, widthMm, heightMm);
    e.picture = picture;
    return e;
}

Element Element::systemVariable(const QString &name, SystemValue value, double leftMm, double topMm,
                                double widthMm, double heightMm, const ReportFont &font, Align align)
{
    Element e = textBox(name, ElementKind::SystemVariable, leftMm, topMm, widthMm, heightMm, font, align);
    e.system = value;
    return e;
}

Element Element::sum(const QString &name, const QString &field, SumScope scope, double leftMm,
                     double topMm, double widthMm, double heightMm, const ReportFont &font, Align align)
{
    // The field and the scope are stored as given; nothing here checks that the field exists.
    Element e = textBox(name, ElementKind::Sum, leftMm, topMm, widthMm, heightMm, font, align);
    e.field = field;
    e.sumScope = scope;
    return e;
}

Element Element::subReport(const QString &name, int childIndex, double leftMm, double topMm,
                           double widthMm, double heightMm)
{
    // childIndex is stored as given and not checked here against the definition's children.
    Element e = box(name, ElementKind::SubReport, leftMm, topMm, widthMm, heightMm);
    e.childIndex = childIndex;
    return e;
}

} // namespace engine
