#include "forms/dateedit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace forms {

namespace {

constexpr int DateDigits = 8; // ddmmyyyy

// Where the n-th digit of ddmmyyyy stands in dd/mm/yyyy.
int maskPosition(int digitIndex)
{
    return digitIndex + (digitIndex >= 2 ? 1 : 0) + (digitIndex >= 4 ? 1 : 0);
}

bool isDigitKey(const QKeyEvent *event, QChar *digit)
{
    const QString text = event->text();
    if (text.size() != 1 || text.at(0) < u'0' || text.at(0) > u'9')
        return false;
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    *digit = text.at(0);
    return true;
}

} // namespace

DateEdit::DateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    // A date set from outside (the program, the calendar, the arrows) ends an entry.
    connect(this, &QDateEdit::dateChanged, this, [this] { dropEntry(); });
}

QString DateEdit::maskedText() const
{
    QString text = QStringLiteral("__/__/____");
    for (int i = 0; i < m_digits.size(); ++i)
        text[maskPosition(i)] = m_digits.at(i);
    return text;
}

void DateEdit::showTypedText(bool selected)
{
    // Written past the spin box, which would read the text back as a date and mend it:
    // its validator turns 29/02/2025 into 28/02/2025, and a move of the cursor or the
    // selection shows its date again (tst_globalform typedDate).
    QLineEdit *edit = lineEdit();
    const QSignalBlocker blocker(edit);
    const QValidator *validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(maskedText());
    edit->setValidator(validator);
    if (selected)
        edit->selectAll();
    else
        edit->setCursorPosition(m_digits.size() < DateDigits ? maskPosition(m_digits.size()) : edit->text().size());
}

bool DateEdit::acceptEntry()
{
    if (!m_typing)
        return true;
    setMessage(m_digits.size() < DateDigits ? tr("Incomplete date: %1 (day, month and year)").arg(maskedText()) : m_message);
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    return false;
}

void DateEdit::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    Q_EMIT entryMessageChanged(m_message);
}

void DateEdit::typeDigit(QChar digit)
{
    if (m_startsAfresh) {
        m_digits.clear();
        m_typing = true;
        m_startsAfresh = false;
    }
    if (m_digits.size() >= DateDigits)
        return; // the mask is full: Backspace or a new entry
    m_digits.append(digit);
    setMessage(QString());
    showTypedText();
    if (m_digits.size() == DateDigits)
        finishEntry();
}

void DateEdit::typeSeparator()
{
    // The mask's "/" are fixed: a "/" only moves on inside the field, never out of it.
    if (!m_typing || m_startsAfresh)
        return;
    if (m_digits.size() == 1 || m_digits.size() == 3) { // "5/" is the day 05
        m_digits.insert(m_digits.size() - 1, u'0');
        showTypedText();
    }
}

void DateEdit::takeBackDigit()
{
    if (!m_typing || m_startsAfresh) {
        // Backspace goes on from the date shown, as in any masked field.
        m_digits.clear();
        for (QChar c : lineEdit()->text())
            if (c.isDigit() && m_digits.size() < DateDigits)
                m_digits.append(c);
        m_typing = true;
        m_startsAfresh = false;
    }
    if (!m_digits.isEmpty())
        m_digits.chop(1);
    setMessage(QString());
    showTypedText();
}

void DateEdit::finishEntry()
{
    const QDate typed(m_digits.mid(4, 4).toInt(), m_digits.mid(2, 2).toInt(), m_digits.left(2).toInt());
    if (!typed.isValid()) {
        setMessage(tr("Invalid date: %1 does not exist").arg(maskedText()));
        return;
    }
    if (typed < minimumDate() || typed > maximumDate()) {
        setMessage(tr("Date outside the accepted range: %1").arg(maskedText()));
        return;
    }
    m_typing = false;
    m_startsAfresh = true;
    m_digits.clear();
    setMessage(QString());
    setDate(typed);
    lineEdit()->setCursorPosition(lineEdit()->text().size());
}

void DateEdit::dropEntry()
{
    if (!m_typing) {
        setMessage(QString());
        return;
    }
    m_typing = false;
    m_startsAfresh = true;
    m_digits.clear();
    setMessage(QString());
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(textFromDateTime(dateTime()));
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    QChar digit;
    if (isDigitKey(event, &digit)) {
        typeDigit(digit);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Slash || event->text() == QLatin1String("/")) {
        typeSeparator();
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        takeBackDigit();
        event->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The spin box would show its date again before moving on.
        if (!acceptEntry()) {
            event->accept();
            return;
        }
        QDateEdit::keyPressEvent(event);
        return;
    case Qt::Key_Escape:
        if (m_typing) {
            dropEntry(); // back to the date the field held
            event->accept();
            return;
        }
        QDateEdit::keyPressEvent(event);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QDateEdit::keyPressEvent(event);
        if (m_typing)
            showTypedText();
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        // Ctrl+A marks the whole field: what is typed next is a new date.
        m_startsAfresh = true;
        if (m_typing)
            showTypedText(true);
        else
            QDateEdit::keyPressEvent(event);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // A date pasted is typed: its digits fill the mask from the start.
        m_startsAfresh = true;
        for (QChar c : QGuiApplication::clipboard()->text())
            if (c.isDigit() && c.unicode() < 128)
                typeDigit(c);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->accept(); // the mask is changed by typing only
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->accept(); // a letter or sign has no place in the mask
        return;
    }
    // Anything else (arrows, Home, End, Page Up) works on the date shown.
    dropEntry();
    m_startsAfresh = true;
    QDateEdit::keyPressEvent(event);
}

void DateEdit::mousePressEvent(QMouseEvent *event)
{
    m_startsAfresh = true;
    QDateEdit::mousePressEvent(event);
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    m_startsAfresh = true;
    QDateEdit::focusInEvent(event); // shows the date again
    if (m_typing)
        showTypedText(true);

}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    QDateEdit::focusOutEvent(event); // shows the date again
    if (!m_typing)
        return;
    showTypedText();
    // Leaving by the keyboard or a click inside the window is refused while the text is
    // no date; the calendar, another window or a message box take the focus freely.
    switch (event->reason()) {
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::MenuBarFocusReason:
        return;
    default:
        break;
    }
    setMessage(m_digits.size() < DateDigits ? tr("Incomplete date: %1 (day, month and year)").arg(maskedText()) : m_message);
    QTimer::singleShot(0, this, [this] {
        QWidget *focused = QApplication::focusWidget();
        if (m_typing && isVisible() && isEnabled() && focused && focused != this && focused->window() == window())
            setFocus(Qt::OtherFocusReason);
    });
}

void DateEdit::showEvent(QShowEvent *event)
{
    QDateEdit::showEvent(event);
    if (calendarPopup() && !m_calendarHooked) {
        m_calendarHooked = true;
        // A day picked in the calendar ends an entry, also the day already shown.
        connect(calendarWidget(), &QCalendarWidget::clicked, this, [this] { dropEntry(); });
        connect(calendarWidget(), &QCalendarWidget::activated, this, [this] { dropEntry(); });
    }
}

void DateEdit::stepBy(int steps)
{
    dropEntry();
    m_startsAfresh = true;
    QDateEdit::stepBy(steps);
}

bool DateEdit::focusNextPrevChild(bool next)
{
    // Tab leaves the field only with a date in it.
    if (!acceptEntry())
        return true;
    // The date edit's own version moves between its sections; the widget's moves the
    // focus along the window's tab order.
    return QWidget::focusNextPrevChild(next);
}

} // namespace forms
