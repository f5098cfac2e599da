#include "outputs/pdfexport.h"

#include "engine/engineerror.h"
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

void PdfExport::write(const engine::PageSource &source, const QString &filePath, const QString &title,
                      const QString &creator, const PdfArchive *archive,
                      const std::function<void(int pages, int total)> &written)
{
    if (!source.isFinished())
        throw engine::EngineError(Messages::tr("The report is still being composed"));
    if (source.pageCount() == 0)
        throw engine::EngineError(Messages::tr("The report has no pages to write"));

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
        if (!writer.setPageLayout(engine::paperLayout(source.pageSizeMm(0))))
            throw engine::EngineError(Messages::tr("The PDF writer refused the page size"));
        QList<int> pages;
        for (int index = 0; index < source.pageCount(); ++index)
            pages << index;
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
        const int total = source.pageCount();
        paintPageSequence(source, pages, writer, refusal, [&](int done) {
            if (written)
                written(done, total);
        });
    }
    file.commit();
}

} // namespace outputs
