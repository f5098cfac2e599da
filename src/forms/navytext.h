#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <initializer_list>

namespace forms {

// The navy of the suite's button captions, labels and page glyphs: RGB 0, 0, 128.
inline constexpr QColor kNavy(0x00, 0x00, 0x80);

// Writes each widget's text in navy: a button's caption (ButtonText) and, for a label,
// its text (WindowText).
inline void setNavyText(std::initializer_list<QWidget *> widgets, std::initializer_list<QPalette::ColorRole> roles)
{
    for (QWidget *widget : widgets) {
        QPalette palette = widget->palette();
        for (const QPalette::ColorRole role : roles)
            palette.setColor(role, kNavy);
        widget->setPalette(palette);
    }
}

} // namespace forms
