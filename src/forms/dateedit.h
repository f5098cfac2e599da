#pragma once

#include <QDateEdit>

namespace forms {

// A date edit that takes one Tab, like every other field of a form: Tab and Shift+Tab
// leave it at once instead of walking its day, month and year first. The sections stay
// reachable with the arrow keys and by typing, which moves on to the next section by
// itself.
class DateEdit : public QDateEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(DateEdit)

public:
    explicit DateEdit(QWidget *parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};

} // namespace forms
