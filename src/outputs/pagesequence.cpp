/*
 * Paints a job's pages on a paged device in order. SequenceFeed maps each place in the job to a
 * page index of a finished source. paintPages asks the feed has() before every place and changes
 * the paper only when the size differs from the last page's. It throws with the caller's refusal
 * text when the device declines a step.
 */
#include "outputs/pagesequence.h"

#include "engine/engineerror.h"
#include "engine/pagesource.h"
#include "engine/paperlayout.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace outputs {

SequenceFeed::SequenceFeed(const engine::PageSource &source, const QList<int> &sequence)
    : m_source(source)
    , m_sequence(sequence)
{
}

// Never waits, since the list is complete; a place past its end is simply false.
bool SequenceFeed::has(int place)
{
    return place >= 0 && place < m_sequence.size();
}

QSizeF SequenceFeed::pageSizeMm(int place) const
{
    return m_source.pageSizeMm(m_sequence.at(place));
}

void SequenceFeed::paint(int place, QPainter &painter) const
{
    m_source.paintPage(m_sequence.at(place), painter);
}

int SequenceFeed::pageIndex(int place) const
{
    return m_sequence.at(place);
}

void paintPages(PageFeed &feed, QPagedPaintDevice &device, const std::function<QString(DeviceStep step, int index)> &refusal,
                const std::function<void(int done)> &painted)
{
    if (!feed.has(0))
        return;
    QSizeF currentSizeMm = feed.pageSizeMm(0);
    // The first page's paper is set before begin(), so the device opens on it.
    const bool paperSet = device.setPageLayout(engine::paperLayout(currentSizeMm)); // refused: the device's paper stays
    Q_UNUSED(paperSet);
    QPainter painter;
    if (!painter.begin(&device))
        throw engine::EngineError(refusal(DeviceStep::Begin, feed.pageIndex(0)));
    int last = 0;
    for (int place = 0; feed.has(place); ++place) {
        // Place 0 goes on the page begin() opened; every later place needs newPage() first.
        if (place > 0) {
            const QSizeF sizeMm = feed.pageSizeMm(place);
            if (sizeMm != currentSizeMm) {
                const bool changed = device.setPageLayout(engine::paperLayout(sizeMm)); // refused: the previous paper stays
                Q_UNUSED(changed);
                currentSizeMm = sizeMm;
            }
            if (!device.newPage()) {
                // The painter is ended before the throw so the device is not left mid-job.
                painter.end();
                throw engine::EngineError(refusal(DeviceStep::NewPage, feed.pageIndex(place)));
            }
        }
        // save/restore stops one page's painter state from carrying into the next.
        painter.save();
        feed.paint(place, painter);
        painter.restore();
        last = place;
        // After place 2, for example, painted receives 3.
        if (painted)
            painted(place + 1);
    }
    if (!painter.end())
        throw engine::EngineError(refusal(DeviceStep::End, feed.pageIndex(last)));
}

void paintPageSequence(const engine::PageSource &source, const QList<int> &sequence, QPagedPaintDevice &device,
                       const std::function<QString(DeviceStep step, int index)> &refusal,
                       const std::function<void(int done)> &painted)
{
    SequenceFeed feed(source, sequence);
    paintPages(feed, device, refusal, painted);
}

} // namespace outputs
