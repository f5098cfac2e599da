#pragma once

#include <QList>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace engine {
class PageSource;
}

namespace outputs {

// The steps of a paint job that a device may refuse.
enum class DeviceStep { Begin, NewPage, End };

// Paints pages of a finished page source on a paged device (a printer, a PDF writer),
// in the order given (0-based indexes; a page may come more than once, for copies), each
// on paper of its own size and from the paper's corner. A paper size the device refuses
// leaves its own paper in place; the page is then painted from that paper's corner all the
// same. When the device refuses to begin, to start a page or to finish, an
// engine::EngineError is thrown with refusal(step, index of the page concerned)'s text.
// painted, when given, is told after each page how many pages are done.
void paintPageSequence(const engine::PageSource &source, const QList<int> &sequence, QPagedPaintDevice &device,
                       const std::function<QString(DeviceStep step, int index)> &refusal,
                       const std::function<void(int done)> &painted = {});

} // namespace outputs
