#pragma once

#include <QLocale>

class QWidget;

namespace controls {

// Gives one of our windows the product's language inside any host, whose own language
// and default locale stay as they are:
// - the locale becomes the window's own: a window (a dialog, a message box, a popup)
//   takes the process's default locale, not its owner's, unless one is set on it;
// - the captions of the standard buttons it holds now (OK, Cancel, Close, ...) come from
//   Qt's own catalogue for that locale, read through a translator of ours that no
//   application object holds, so the host's translators neither give nor lose them.
// Call it once the window's buttons are made (after setupUi, or a message box's
// constructor).
void setWindowLanguage(QWidget *window, const QLocale &locale);

} // namespace controls
