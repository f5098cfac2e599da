#pragma once

#include "engine/band.h"
#include "engine/pagesetup.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace engine {

struct ReportData;

// A banded report as plain values: page set-up and bands. A main report prints, on
// every page, its page header at the top of the printable area and its page footer at
// the bottom; between them one detail band per row, grouped by groupField (group
// header before the first row of a group, group footer after its last), and the
// summary band once at the end. A child report (printed by a subreport element of the
// summary band) prints its title band once, one detail band per row and its summary
// band once.
//
// The rows and whatever else varies from run to run come with each run as ReportData;
// the definition declares by name the conditions that may show an element and the
// pictures a run may supply. It is fixed once built: composition reads it as const.
struct ReportDefinition
{
    QString name;
    PageSetup page;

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

    // Names of the conditions (Element::shownWhen) and pictures (Element::picture) that
    // this report's elements and its children's may name; only a main report declares them.
    QStringList conditions;
    QStringList pictures;

    // Throws EngineError when an element of this report or of its children is shown
    // under a condition, or shows a picture, that the report does not declare, or when
    // a subreport names no child.
    void checkDeclarations() const;
    // Throws EngineError when a run's data names a condition or picture the report does
    // not declare, or brings more child tables than the report has children.
    void checkRunData(const ReportData &data) const;

    // The element of that name in any band of this report or of its children; null when none.
    const Element *findElement(const QString &elementName) const;
    // The bands of this report, in print order.
    std::vector<const Band *> bands() const;

private:
    void checkElements(const ReportDefinition &root) const;
};

} // namespace engine
