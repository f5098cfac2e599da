#pragma once

#include <QString>

class QWidget;

namespace forms {

// The suite's standard error message: an error box over the window, shown without a
// nested event loop so that it can come from any handler, and freed when closed.
void showErrorBox(QWidget *parent, const QString &message);

} // namespace forms
