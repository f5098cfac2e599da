#pragma once

#include <QImage>
#include <QWidget>

namespace testsupport {

// Whether widget is drawn differently when its window shows keyboard focus: its focus
// frame, as the style draws it after a Tab.
inline bool drawsFocusFrame(QWidget *widget)
{
    QWidget *window = widget->window();
    const bool shown = window->testAttribute(Qt::WA_KeyboardFocusChange);
    const QImage withFrame = (window->setAttribute(Qt::WA_KeyboardFocusChange, true), widget->grab().toImage());
    const QImage withoutFrame = (window->setAttribute(Qt::WA_KeyboardFocusChange, false), widget->grab().toImage());
    window->setAttribute(Qt::WA_KeyboardFocusChange, shown);
    return withFrame != withoutFrame;
}

} // namespace testsupport
