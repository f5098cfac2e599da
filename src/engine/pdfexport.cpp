#include "engine/pdfexport.h"

#include "engine/engineerror.h"
#include "engine/outputfile.h"
#include "engine/pagesource.h"
#include "engine/paperlayout.h"
#include "engine/pdfarchive.h"
#include "engine/units.h"

#include <QPainter>
#include <QPdfWriter>

namespace engine {

void PdfExport::write(const PageSource &source, const QString &filePath, const QString &title,
                      const QString &creator, const PdfArchive *archive,
                      const std::function<void(int pages, int total)> &written)
{
    if (!source.isFinished())
        throw EngineError(QStringLiteral("The report is still being composed"));
    if (source.pageCount() == 0)
        throw EngineError(QStringLiteral("The report has no pages to write"));

    // Nothing reaches the file's name before every page is written and the file is
    // flushed and closed; an existing file there stays as it was on any failure.
    OutputFile file(filePath);
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(creator);
        writer.setResolution(units::kReferenceDpi);
        if (archive) {
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
            // The document information the writer adds (creation date, producer) and
            // the metadata must agree: the moment is taken as the document begins.
            writer.setDocumentXmpMetadata(archive->xmpPacket(title, creator, QDateTime::currentDateTime(), QStringLiteral("Qt ") + QLatin1String(qVersion())));
        }
        if (!writer.setPageLayout(paperLayout(source.pageSizeMm(0))))
            throw EngineError(QStringLiteral("The PDF writer refused the page size"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw EngineError(QStringLiteral("Cannot paint into %1").arg(filePath));
        for (int index = 0; index < source.pageCount(); ++index) {
            if (index > 0) {
                writer.setPageLayout(paperLayout(source.pageSizeMm(index)));
                if (!writer.newPage()) {
                    painter.end();
                    throw EngineError(QStringLiteral("Cannot start page %1 of %2").arg(index + 1).arg(filePath));
                }
            }
            source.paintPage(index, painter);
            if (written)
                written(index + 1, source.pageCount());
        }
        if (!painter.end())
            throw EngineError(QStringLiteral("Cannot finish %1").arg(filePath));
    }
    file.commit();
}

} // namespace engine
