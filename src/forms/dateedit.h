#pragma once

#include <QClipboard>
#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace forms {

// The suite's date field: a line edit with the mask dd/mm/yyyy, so the cursor, typing
// over a digit, Backspace and Delete (which blank a digit and keep the mask), the arrows,
// Home, End, selection, undo and accessibility are the line edit's own.
//
// What the mask alone does not do: a "/" typed after a single digit of the day or the
// month makes it that part's second digit and goes on to the next part, so "5/9/2026"
// gives 05/09/2026; a date pasted (keys, the context menu, the middle button) may be
// written 5/9/2026, 05.09.2026, 05-09-2026 or 05092026, anything else is refused with a
// message and leaves the field as it was; Tab, Shift+Tab or a shortcut into the field
// selects it all, so what is typed next is a new date; Up, Down and the wheel (only with
// the focus) step the part under the cursor; Alt+Down or F4 opens a calendar.
//
// The text is the date once it is one: date() follows every complete, existing date
// typed. A text that is no date (32/13/2026, 29/02/2025) or an unfinished one stays as
// typed, is never turned into another date, keeps the focus in the field and is named by
// entryMessage() until it is mended.
class DateEdit : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(DateEdit)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged USER true)

public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The date of the field: the last complete date typed, set or picked.
    QDate date() const { return m_date; }
    // Shows date (ignored when invalid or out of range) and drops any entry under way.
    void setDate(const QDate &date);

    static QDate minimumDate();
    static QDate maximumDate();

    // Commits the field as leaving it does: true when its text is a date (then date() is
    // that date); otherwise says why in entryMessage(), takes the focus back and returns
    // false. Every command that reads date() asks this first.
    bool acceptEntry();

    // Drops an entry under way; the field shows its date again.
    void dropEntry();

    // The one line that tells why the text is not a date; empty while it is one.
    QString entryMessage() const { return m_message; }

    // The calendar of the popup, made on first use.
    QCalendarWidget *calendarWidget();
    void showCalendar();

Q_SIGNALS:
    void dateChanged(const QDate &date);
    void entryMessageChanged(const QString &message);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The date of the text, invalid while the text is none.
    QDate typedDate() const;
    // Why the text is no date; empty when it is one. Unfinished: only when asked to commit.
    QString refusal(bool committing) const;
    void followText();
    void setMessage(const QString &message);
    void typeSeparator();
    void pasteDate(QClipboard::Mode mode);
    void stepPartUnderCursor(int steps);

    QDate m_date{2000, 1, 1};
    QString m_message;
    QCalendarWidget *m_calendar = nullptr;
};

} // namespace forms
