#include "outputs/pdfexport.h"

#include "engine/backgroundcomposition.h"
#include "engine/engineerror.h"
#include "engine/pagepainter.h"
#include "engine/pagesource.h"
#include "engine/paperlayout.h"
#include "engine/units.h"
#include "outputs/messages.h"
#include "outputs/outputfile.h"
#include "outputs/pagesequence.h"
#include "outputs/pdfarchive.h"

#include <QList>
#include <QPdfWriter>

namespace outputs {

namespace {

// The pages of a report as its composition closes them, in order.
class ComposingFeed : public PageFeed
{
public:
    explicit ComposingFeed(engine::BackgroundComposition &composition)
        : m_composition(composition)
    {
    }

    bool has(int place) override { return m_composition.waitForPage(place) != nullptr; }
    QSizeF pageSizeMm(int place) const override { return page(place).sizeMm; }
    void paint(int place, QPainter &painter) const override { engine::PagePainter::paint(page(place), painter); }

private:
    // A page has() found: it is closed, so this returns at once.
    const engine::Page &page(int place) const { return *m_composition.waitForPage(place); }

    engine::BackgroundComposition &m_composition;
};

} // namespace

void PdfExport::write(const engine::PageSource &source, const QString &filePath, const QString &title,
                      const QString &creator, const PdfArchive *archive,
                      const std::function<void(int pages, int total)> &written)
{
    if (!source.isFinished())
        throw engine::EngineError(Messages::tr("The report is still being composed"));
    if (source.pageCount() == 0)
        throw engine::EngineError(Messages::tr("The report has no pages to write"));
    QList<int> pages;
    for (int index = 0; index < source.pageCount(); ++index)
        pages << index;
    const int total = source.pageCount();
    SequenceFeed feed(source, pages);
    writeFeed(feed, filePath, title, creator, archive, [&](int done) {
        if (written)
            written(done, total);
    });
}

void PdfExport::write(engine::BackgroundComposition &composition, const QString &filePath, const QString &title,
                      const QString &creator, const PdfArchive *archive, const Progress &progress)
{
    ComposingFeed feed(composition);
    if (!feed.has(0))
        throw engine::EngineError(Messages::tr("The report has no pages to write"));
    // While composition goes on, what is told is how far it is; once every page is
    // there, the pages written of all.
    bool toldAll = false;
    const auto told = [&](int done) {
        if (!composition.isFinished()) {
            if (progress.composed)
                progress.composed(composition.pagesClosed());
        } else if (progress.written) {
            const int total = composition.pagesClosed();
            progress.written(done, total);
            toldAll = done == total;
        }
    };
    writeFeed(feed, filePath, title, creator, archive, told);
    // The last page can be written before composition has said it is done.
    if (progress.written && !toldAll)
        progress.written(composition.pagesClosed(), composition.pagesClosed());
}

void PdfExport::writeFeed(PageFeed &feed, const QString &filePath, const QString &title, const QString &creator,
                          const PdfArchive *archive, const std::function<void(int done)> &painted)
{
    // Nothing reaches the file's name before every page is written and the file is
    // flushed and closed; an existing file there stays as it was on any failure.
    OutputFile file(filePath);
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(creator);
        writer.setResolution(engine::units::kReferenceDpi);
        if (archive) {
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
            // The document information the writer adds (creation date, producer) and
            // the metadata must agree: the moment is taken as the document begins.
            writer.setDocumentXmpMetadata(archive->xmpPacket(title, creator, QDateTime::currentDateTime(), QStringLiteral("Qt ") + QLatin1String(qVersion())));
        }
        if (!writer.setPageLayout(engine::paperLayout(feed.pageSizeMm(0))))
            throw engine::EngineError(Messages::tr("The PDF writer refused the page size"));
        const auto refusal = [&](DeviceStep step, int index) {
            switch (step) {
            case DeviceStep::Begin:
                break;
            case DeviceStep::NewPage:
                return Messages::tr("Cannot start page %1 of %2").arg(index + 1).arg(filePath);
            case DeviceStep::End:
                return Messages::tr("Cannot finish %1").arg(filePath);
            }
            return Messages::tr("Cannot paint into %1").arg(filePath);
        };
        paintPages(feed, writer, refusal, painted);
    }
    file.commit();
}

} // namespace outputs
