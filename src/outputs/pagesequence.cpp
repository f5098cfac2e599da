#include "outputs/pagesequence.h"

#include "engine/engineerror.h"
#include "engine/pagesource.h"
#include "engine/paperlayout.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace outputs {

void paintPageSequence(const engine::PageSource &source, const QList<int> &sequence, QPagedPaintDevice &device,
                       const std::function<QString(DeviceStep step, int index)> &refusal,
                       const std::function<void(int done)> &painted)
{
    if (sequence.isEmpty())
        return;
    QSizeF currentSizeMm = source.pageSizeMm(sequence.first());
    const bool paperSet = device.setPageLayout(engine::paperLayout(currentSizeMm)); // refused: the device's paper stays
    Q_UNUSED(paperSet);
    QPainter painter;
    if (!painter.begin(&device))
        throw engine::EngineError(refusal(DeviceStep::Begin, sequence.first()));
    for (int i = 0; i < sequence.size(); ++i) {
        const int index = sequence.at(i);
        if (i > 0) {
            const QSizeF sizeMm = source.pageSizeMm(index);
            if (sizeMm != currentSizeMm) {
                const bool changed = device.setPageLayout(engine::paperLayout(sizeMm)); // refused: the previous paper stays
                Q_UNUSED(changed);
                currentSizeMm = sizeMm;
            }
            if (!device.newPage()) {
                painter.end();
                throw engine::EngineError(refusal(DeviceStep::NewPage, index));
            }
        }
        painter.save();
        source.paintPage(index, painter);
        painter.restore();
        if (painted)
            painted(i + 1);
    }
    if (!painter.end())
        throw engine::EngineError(refusal(DeviceStep::End, sequence.last()));
}

} // namespace outputs
