// Layout and PDF writing of R01 for synthetic days of 1,500, 5,000 and 20,000 head,
// against a floor: QPdfWriter drawing the same primitives (texts, rules, boxes, the
// logo) at the same places, with no layout. Then the preview's first page: from the
// start of composition to page 1 painted in the viewer, on the 20,000-head day. Then
// the preview's find: one search over every page of that day, its pages folded once.
// Prints figures, each from several samples taken after a warm-up, with their spread;
// nothing here fails on time.
//
//   bench_engine
//
// The preview's first page and the find, figures of milliseconds, are each measured in
// several processes of this program (started with --small-figures), as a process keeps
// them at one level for its whole life and two processes can sit a third apart.
#include "floorpdf.h"
#include "pdfoperators.h"
#include "syntheticday.h"
#include "timedviewer.h"

#include "samples.h"

#include "engine/composedreport.h"
#include "engine/fontlibrary.h"
#include "outputs/pdfexport.h"
#include "engine/reportsearch.h"
#include "reports/r01/monitoringreport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHashFunctions>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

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

// The drawing operators on each page of the report's PDF; the first page, the fullest
// (the page header, the legends' heads and a page of lots), against its goal.
void printOperators(int heads, const QString &pdf)
{
    constexpr int FirstPageGoal = 5500;
    const std::vector<int> perPage = bench::pdfOperatorsPerPage(pdf);
    if (perPage.empty()) {
        std::printf("the operators of %s could not be counted\n", qPrintable(pdf));
        return;
    }
    QStringList pages;
    for (size_t i = 0; i < perPage.size() && i < 8; ++i)
        pages << QString::number(perPage[i]);
    if (perPage.size() > 8)
        pages << QStringLiteral("... %1 (last)").arg(perPage.back());
    std::printf("  operators per page, %d head: %s\n", heads, qPrintable(pages.join(QStringLiteral(" / "))));
    std::printf("figure page-1-operators-%d: %d (goal <= %d)\n", heads, perPage.front(), FirstPageGoal);
}

void layoutAndPdf(int heads, const QTemporaryDir &dir)
{
    const bench::SyntheticDay day(heads);
    Report report(day);
    const QString pdf = dir.filePath(QStringLiteral("r01-%1.pdf").arg(heads));
    const QString floorPdf = dir.filePath(QStringLiteral("floor-%1.pdf").arg(heads));

    // Each layout is a new run, as every preview and print is: nothing measured before.
    std::unique_ptr<engine::ComposedReport> run = report.createRun();
    run->composeAll();
    const bench::FloorPdf floor(run->pages());
    bool floorWritten = true;
    std::unique_ptr<engine::ComposedReport> laidOut;
    const std::vector<bench::Samples> samples = bench::Samples::interleaved({
        [&] {
            laidOut = report.createRun();
            laidOut->composeAll();
        },
        [&] { outputs::PdfExport::write(*run, pdf, QStringLiteral("R01"), QStringLiteral("R01")); },
        [&] { floorWritten = floor.write(floorPdf) && floorWritten; },
    });
    if (!floorWritten)
        std::printf("the floor PDF could not be written\n");
    const bench::Samples &layout = samples[0];
    const bench::Samples &pdfWriting = samples[1];
    const bench::Samples &floorWriting = samples[2];
    const bench::Samples ratio = bench::ratioOf({&layout, &pdfWriting}, floorWriting);

    std::printf("%8d %6d %6d %10.1f %10.1f %10.1f %10.1f %7.2f %10.1f\n", heads, day.rows.rowCount(), run->pageCount(),
                layout.median(), pdfWriting.median(), layout.median() + pdfWriting.median(), floorWriting.median(), ratio.median(),
                peakMemoryKb() / 1024.0);
    bench::printTarget(qPrintable(QStringLiteral("layout-pdf-vs-floor-%1").arg(heads)), ratio.median(), ratio, 1.5);
    printOperators(heads, pdf);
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
bench::Samples findOverAllPages(const bench::SyntheticDay &day)
{
    Report report(day);
    auto run = report.createRun();
    run->composeAll();
    QString needle;
    for (int index = run->pageCount() / 2; index < run->pageCount() && needle.isEmpty(); ++index)
        for (const engine::PlacedItem *guides : run->pages()[size_t(index)].itemsNamed(QStringLiteral("ppDBMemo1")))
            if (needle.isEmpty() && !guides->lines.isEmpty())
                needle = guides->lines.first().section(QLatin1Char('-'), -1).section(QLatin1Char(' '), -1).trimmed();

    size_t hits = 0;
    // The first search of a bar folds the pages' texts; the ones after it, as the person
    // types on, use them.
    const bench::Samples first = bench::Samples::of([&] { hits = engine::ReportSearch().find(*run, needle).size(); });
    engine::ReportSearch search;
    // A millisecond's work, repeated within each sample for half a second.
    const bench::Samples later = bench::Samples::of([&] { hits = search.find(*run, needle).size(); }, 7, 500);
    std::printf("find \"%s\" over %d pages: %zu hit(s); first search (folding the pages) %.1f ms\n",
                qPrintable(needle), run->pageCount(), hits, first.median());
    return later;
}

// One process's small figures: the preview's first page and the find on the 20,000-head
// day, each line "figure NAME BEST" (the fastest of its samples).
int smallFiguresOfThisProcess()
{
    const bench::SyntheticDay day(20000);
    bool painted = true;
    const bench::Samples firstPage = bench::Samples::ofReadings([&] {
        const double ms = previewFirstPageMs(day);
        painted = painted && ms >= 0;
        return ms;
    });
    if (!painted) {
        std::fprintf(stderr, "the viewer never painted page 1\n");
        return 1;
    }
    const bench::Samples find = findOverAllPages(day);
    std::printf("figure preview-first-page-ms %.3f\nfigure find-ms %.4f\n", firstPage.best(), find.best());
    return 0;
}

// The small figures over several processes of this program, one after the other: the
// target is the best process, the spread that of the processes' figures.
int smallFiguresOverProcesses()
{
    constexpr int Processes = 5;
    std::map<QString, std::vector<double>> perProcess;
    for (int index = 0; index < Processes; ++index) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--small-figures")});
        if (!child.waitForStarted() || !child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::printf("the process measuring the small figures failed\n");
            return 1;
        }
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 3 && words[0] == "figure")
                perProcess[QString::fromLatin1(words[1])].push_back(words[2].toDouble());
            else if (index == 0 && !line.isEmpty())
                std::printf("%s\n", line.constData());
        }
    }
    const std::vector<std::pair<const char *, double>> targets{{"preview-first-page-ms", 200}, {"find-ms", 50}};
    for (const auto &[name, goal] : targets) {
        const bench::Samples processes(perProcess[QString::fromLatin1(name)]);
        if (processes.values().size() != size_t(Processes)) {
            std::printf("the processes gave %zu figure(s) %s of %d\n", processes.values().size(), name, Processes);
            return 1;
        }
        bench::printTarget(name, processes.best(), processes, goal, qstrcmp(name, "find-ms") == 0 ? "%.2f" : "%.1f", "processes");
    }
    return 0;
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
    // One hashing seed for every run, so that two runs lay their hash tables out alike.
    QHashSeed::setDeterministicGlobalSeed();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    engine::FontLibrary::ensureLoaded();
    if (app.arguments().size() == 2 && app.arguments().at(1) == QLatin1String("--small-figures"))
        return smallFiguresOfThisProcess();
    if (app.arguments().size() != 1) {
        std::fprintf(stderr, "usage: bench_engine\n");
        return 2;
    }

    std::printf("medians of 7 samples each, after a warm-up\n");
    std::printf("%8s %6s %6s %10s %10s %10s %10s %7s %10s\n", "head", "rows", "pages", "layout ms", "pdf ms",
                "total ms", "floor ms", "ratio", "peak MB");
    for (const int heads : {1500, 5000, 20000})
        layoutAndPdf(heads, dir);

    return smallFiguresOverProcesses();
}
