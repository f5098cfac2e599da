#pragma once

#include <QDateEdit>

namespace forms {

// A date edit with masked entry, as the suite's date fields have it, that takes one Tab
// like every other field of a form.
//
// Typing a date: the eight digits of day, month and year fill the mask dd/mm/yyyy from
// its start, whichever way the field was entered (Tab, Shift+Tab, Enter, a click, Ctrl+A)
// and whichever part was selected; the "/" of the mask are fixed, and a "/" typed at one
// of them moves on inside the field (after a single digit it makes that digit the day's or
// month's second). Backspace takes back the last digit. The eighth digit gives the date;
// a text that is no date (32/13/2026, 29/02/2025) or an unfinished one stays as typed,
// is never turned into another date, keeps the focus in the field and is named by
// entryMessage() until it is mended. The arrow keys step the part under the cursor, the
// calendar pops up as usual, Tab and Shift+Tab leave at once.
class DateEdit : public QDateEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(DateEdit)

public:
    explicit DateEdit(QWidget *parent = nullptr);

    // Whether the field holds a date: no entry under way, or the one typed is a date.
    // Otherwise says why in entryMessage(), takes the focus back and returns false; a
    // command that reads date() asks this first.
    bool acceptEntry();

    // Drops an entry under way; the field shows its date again.
    void dropEntry();

    // The one line that tells why the text typed is not a date; empty while it is one.
    QString entryMessage() const { return m_message; }

Q_SIGNALS:
    void entryMessageChanged(const QString &message);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void stepBy(int steps) override;

private:
    // The mask as typed so far: digits, then "_" where none was typed yet.
    QString maskedText() const;
    void showTypedText(bool selected = false);
    void typeDigit(QChar digit);
    void typeSeparator();
    void takeBackDigit();
    void finishEntry();
    void setMessage(const QString &message);

    QString m_digits;          // digits of the entry under way
    bool m_typing = false;     // an entry is under way (m_digits may be empty)
    bool m_startsAfresh = true; // the next digit begins a new entry
    bool m_calendarHooked = false;
    QString m_message;
};

} // namespace forms
