// Layout and PDF writing of R01 for synthetic days of 1,500, 5,000 and 20,000 head,
// against a floor: QPdfWriter drawing the same primitives (texts, rules, boxes, the
// logo) at the same places, with no layout. Then the preview's first page: from the
// start of composition to page 1 painted in the viewer, on the 20,000-head day. Then
// the preview's find: one search over every page of that day, its pages folded once.
// Prints figures, each the best of a few runs; nothing here fails on time.
#include "floorpdf.h"
#include "syntheticday.h"
#include "timedviewer.h"

#include "engine/composedreport.h"
#include "engine/fontlibrary.h"
#include "engine/pdfexport.h"
#include "engine/reportsearch.h"
#include "reports/r01/monitoringreport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr int kRuns = 5; // each figure is the best of this many runs

double bestMs(const std::function<void()> &work)
{
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        work();
        best = std::min(best, clock.nsecsElapsed() / 1e6);
    }
    return best;
}

long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Report
{
    explicit Report(const bench::SyntheticDay &day)
    {
        data.rows = day.rows;
        data.destinationLegend = day.destinations;
        data.reasonsLegend = day.reasons;
        data.logo = day.logo;
        data.showEmissionDate = true;
        data.showReasonsLegend = day.reasons.rowCount() > 0;
    }
    std::unique_ptr<engine::ComposedReport> createRun() const { return definition.createRun(data); }

    r01::MonitoringReport definition;
    r01::MonitoringData data;
};

void layoutAndPdf(int heads, const QTemporaryDir &dir)
{
    const bench::SyntheticDay day(heads);
    Report report(day);
    const QString pdf = dir.filePath(QStringLiteral("r01-%1.pdf").arg(heads));
    const QString floorPdf = dir.filePath(QStringLiteral("floor-%1.pdf").arg(heads));

    // Each layout is a new run, as every preview and print is: nothing measured before.
    std::unique_ptr<engine::ComposedReport> run;
    const double layoutMs = bestMs([&] {
        run = report.createRun();
        run->composeAll();
    });
    const double pdfMs = bestMs([&] { engine::PdfExport::write(*run, pdf, QStringLiteral("R01"), QStringLiteral("R01")); });
    const bench::FloorPdf floor(run->pages());
    bool floorWritten = true;
    const double floorMs = bestMs([&] { floorWritten = floor.write(floorPdf) && floorWritten; });
    if (!floorWritten)
        std::printf("the floor PDF could not be written\n");

    const double ratio = (layoutMs + pdfMs) / floorMs;
    std::printf("%8d %6d %6d %10.1f %10.1f %10.1f %10.1f %7.2f %10.1f\n", heads, day.rows.rowCount(), run->pageCount(),
                layoutMs, pdfMs, layoutMs + pdfMs, floorMs, ratio, peakMemoryKb() / 1024.0);
    std::printf("target layout-pdf-vs-floor: %.2f (goal 1.5)\n", ratio);
}

// From the start of composition to page 1 painted in the viewer, as large as in the
// preview window maximised on a 1920 x 1080 screen (the page at its width).
double previewFirstPageMs(const bench::SyntheticDay &day)
{
    Report report(day);
    bench::TimedViewer viewer;
    viewer.resize(1920, 1000);
    viewer.show();
    QCoreApplication::processEvents();
    auto run = report.createRun();
    viewer.setReport(run.get());
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    viewer.generate();
    while (!viewer.firstPagePainted() && !run->isFinished())
        QCoreApplication::processEvents();
    const double elapsedMs = clock.nsecsElapsed() / 1e6;
    run->cancel();
    viewer.setReport(nullptr);
    return viewer.firstPagePainted() ? elapsedMs : -1;
}

// One search of the preview's find bar over every page of the day: a guide number
// from the middle of the report. The first search folds the pages' texts; the ones after it, as
// the person types on, use them.
void findOverAllPages(const bench::SyntheticDay &day)
{
    Report report(day);
    auto run = report.createRun();
    run->composeAll();
    QString needle;
    for (int index = run->pageCount() / 2; index < run->pageCount() && needle.isEmpty(); ++index)
        for (const engine::PlacedItem *guides : run->pages()[size_t(index)].itemsNamed(QStringLiteral("ppDBMemo1")))
            if (needle.isEmpty() && !guides->lines.isEmpty())
                needle = guides->lines.first().section(QLatin1Char('-'), -1).section(QLatin1Char(' '), -1).trimmed();

    double firstMs = std::numeric_limits<double>::max();
    size_t hits = 0;
    for (int i = 0; i < kRuns; ++i) {
        engine::ReportSearch cold;
        QElapsedTimer clock;
        clock.start();
        hits = cold.find(*run, needle).size();
        firstMs = std::min(firstMs, clock.nsecsElapsed() / 1e6);
    }
    engine::ReportSearch search;
    search.find(*run, needle);
    const double findMs = bestMs([&] { hits = search.find(*run, needle).size(); });
    std::printf("find \"%s\" over %d pages: %zu hit(s); first search (folding the pages) %.1f ms\n",
                qPrintable(needle), run->pageCount(), hits, firstMs);
    std::printf("target find-ms: %.2f (goal 50)\n", findMs);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plug-in wants a private runtime folder; without XDG_RUNTIME_DIR it
    // warns on standard error. A temporary one (owner only) for the run.
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    engine::FontLibrary::ensureLoaded();

    std::printf("best of %d runs each\n", kRuns);
    std::printf("%8s %6s %6s %10s %10s %10s %10s %7s %10s\n", "head", "rows", "pages", "layout ms", "pdf ms",
                "total ms", "floor ms", "ratio", "peak MB");
    for (const int heads : {1500, 5000, 20000})
        layoutAndPdf(heads, dir);

    const bench::SyntheticDay day(20000);
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < kRuns; ++run) {
        const double ms = previewFirstPageMs(day);
        if (ms < 0) {
            std::printf("the viewer never painted page 1\n");
            return 1;
        }
        best = std::min(best, ms);
    }
    std::printf("target preview-first-page-ms: %.1f (goal 200)\n", best);

    findOverAllPages(day);
    return 0;
}
