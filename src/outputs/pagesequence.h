#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace engine {
class PageSource;
}

namespace outputs {

// The steps of a paint job that a device may refuse.
enum class DeviceStep { Begin, NewPage, End };

// The pages of a paint job, taken in order one at a time. A feed may still be making
// them: has() waits for the page at that place in the job and is false after the last.
class PageFeed
{
public:
    virtual ~PageFeed() = default;
    // Whether the job has a page at that place (0-based); may wait for it to be made.
    virtual bool has(int place) = 0;
    // The paper size (mm) and the painting of the page at a place has() said is there.
    virtual QSizeF pageSizeMm(int place) const = 0;
    virtual void paint(int place, QPainter &painter) const = 0;
    // The page's index in its report (0-based), as a refusal names it.
    virtual int pageIndex(int place) const { return place; }
};

// The pages of a finished page source, in the order given (0-based indexes; a page may
// come more than once, for copies). The source and the list must outlive the feed.
class SequenceFeed : public PageFeed
{
public:
    SequenceFeed(const engine::PageSource &source, const QList<int> &sequence);

    bool has(int place) override;
    QSizeF pageSizeMm(int place) const override;
    void paint(int place, QPainter &painter) const override;
    int pageIndex(int place) const override;

private:
    const engine::PageSource &m_source;
    const QList<int> &m_sequence;
};

// Paints the pages of a feed on a paged device (a printer, a PDF writer), each on paper
// of its own size and from the paper's corner. A paper size the device refuses leaves
// its own paper in place; the page is then painted from that paper's corner all the
// same. When the device refuses to begin, to start a page or to finish, an
// engine::EngineError is thrown with refusal(step, index of the page concerned)'s text.
// painted, when given, is told after each page how many pages are done.
void paintPages(PageFeed &feed, QPagedPaintDevice &device, const std::function<QString(DeviceStep step, int index)> &refusal,
                const std::function<void(int done)> &painted = {});

// paintPages() over a SequenceFeed.
void paintPageSequence(const engine::PageSource &source, const QList<int> &sequence, QPagedPaintDevice &device,
                       const std::function<QString(DeviceStep step, int index)> &refusal,
                       const std::function<void(int done)> &painted = {});

} // namespace outputs
