#pragma once

#include "engine/band.h"
#include "engine/pagesetup.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class RowSource;

// A banded report as plain values: page set-up, bands, the data pipeline and the
// before-print events. A main report prints, on every page, its page header at the
// top of the printable area and its page footer at the bottom; between them one
// detail band per row, grouped by groupField (group header before the first row of
// a group, group footer after its last), and the summary band once at the end. A
// child report (printed by a subreport element of the summary band) prints its
// title band once, one detail band per row and its summary band once.
//
// The definition stays owned by whoever built it; handlers may change it (the
// visibility of elements, a picture) while a report is being composed, and the
// composer reads it live.
struct ReportDefinition
{
    QString name;
    PageSetup page;
    const RowSource *data = nullptr; // not owned; null prints no rows

    QString groupField;       // empty: no grouping
    bool groupKeepTogether = true;

    Band pageHeader;
    Band groupHeader;
    Band detail;
    Band groupFooter;
    Band summary;
    Band pageFooter;
    Band title; // child reports only

    std::vector<std::unique_ptr<ReportDefinition>> children; // printed by subreport elements

    // Raised before composition starts, before each page header prints, and before
    // the summary band prints.
    std::function<void()> beforePrint;
    std::function<void()> headerBeforePrint;
    std::function<void()> summaryBeforePrint;

    // The element of that name in any band of this report or of its children; null when none.
    Element *findElement(const QString &elementName);
    const Element *findElement(const QString &elementName) const;
    // The bands of this report, in print order.
    std::vector<const Band *> bands() const;
};

} // namespace engine
