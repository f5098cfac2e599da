#pragma once

#include <QString>

namespace engine {

// A text that did not print whole: the element it comes from, the page it landed on
// (1-based), the whole text as the element had it and the heading a person knows the
// element by (Element::heading, or what stands for it). The page still prints what
// fits; this record is how the loss is told to the person reading the report.
struct CutText
{
    enum class Reason {
        WiderThanBox,  // a one-line field cut at its box's edges
        BelowFixedBand, // wrapped lines that run below a band of fixed height
        OffPaper,      // a line that runs past the paper's edge
    };

    QString element;
    int pageNumber = 0;
    QString text;
    Reason reason = Reason::WiderThanBox;
    QString heading;
};

} // namespace engine
