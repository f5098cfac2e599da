#include "forms/dateedit.h"

namespace forms {

DateEdit::DateEdit(QWidget *parent)
    : QDateEdit(parent)
{
}

bool DateEdit::focusNextPrevChild(bool next)
{
    // The date edit's own version moves between its sections; the widget's moves the
    // focus along the window's tab order.
    return QWidget::focusNextPrevChild(next);
}

} // namespace forms
