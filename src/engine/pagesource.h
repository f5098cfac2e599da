#pragma once

#include "engine/cuttext.h"
#include "engine/page.h"

#include <QObject>
#include <QSizeF>

#include <vector>

class QPainter;

namespace engine {

// A composed report as the viewer, the printer and PDF writing see it: pages that
// are already laid out, painted on demand on any QPainter device. Composition may go
// on in steps driven by the event loop; pagesAdded() tells the viewer that more pages
// exist. Painting never composes.
class PageSource : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PageSource)

public:
    using QObject::QObject;
    ~PageSource() override = default;

    virtual int pageCount() const = 0;            // pages composed so far
    virtual bool isFinished() const = 0;          // composition has ended (done, failed or cancelled)
    virtual QSizeF pageSizeMm(int index) const = 0; // mm
    // Paints page index (0-based) with the painter's origin at the paper's top-left
    // corner, scaled from millimetres with the resolution of the painter's device.
    virtual void paintPage(int index, QPainter &painter) const = 0;
    // The laid-out page index (0-based), whose placed texts can be searched; none for
    // a source that only paints.
    virtual const Page *page(int index) const
    {
        Q_UNUSED(index);
        return nullptr;
    }
    // The texts that do not print whole on the pages composed so far.
    virtual std::vector<CutText> cutTexts() const { return {}; }

    // Starts composing; returns at once. Later pages arrive through pagesAdded().
    virtual void start() = 0;
    // Stops composing at the next step; pages composed so far stay.
    virtual void cancel() = 0;

Q_SIGNALS:
    void pagesAdded(int pageCount);
    void finished();
    void failed(const QString &message);
};

} // namespace engine
