#include "forms/dateedit.h"

#include "forms/messages.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QValidator>
#include <QWheelEvent>

#include <memory>

namespace forms {

namespace {

const QString DateFormat = QStringLiteral("dd/MM/yyyy");
constexpr QChar Blank = u'_';
// Where the day, the month and the year begin in dd/mm/yyyy, and how wide each is.
constexpr int MonthStart = 3;
constexpr int YearStart = 6;

int partStart(int position)
{
    return position < MonthStart ? 0 : position < YearStart ? MonthStart : YearStart;
}

// The date dd/mm/yyyy names, as the mask shows it (with blanks); invalid when a digit is
// missing or the day does not exist. The range is not checked here.
QDate dateOfMaskText(const QString &text)
{
    if (text.size() != DateFormat.size())
        return {};
    for (int i = 0; i < text.size(); ++i) {
        const bool separator = i == MonthStart - 1 || i == YearStart - 1;
        if (!separator && !(text.at(i) >= u'0' && text.at(i) <= u'9'))
            return {};
    }
    return QDate(text.mid(YearStart, 4).toInt(), text.mid(MonthStart, 2).toInt(), text.left(2).toInt());
}

bool inRange(const QDate &date)
{
    return date >= DateEdit::minimumDate() && date <= DateEdit::maximumDate();
}

// The text is a date in range (Acceptable) or on its way to one (Intermediate); the mask
// already keeps out everything that is not a digit.
class DateValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        const QDate date = dateOfMaskText(input);
        return date.isValid() && inRange(date) ? Acceptable : Intermediate;
    }
};

// A date as people paste it: 5/9/2026, 05.09.2026, 05-09-2026 (one kind of separator),
// 05092026, with spaces around. Returns it as the mask writes it, or empty.
QString pastedDateText(const QString &pasted)
{
    static const QRegularExpression separated(QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4})$"));
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    const QString text = pasted.trimmed();
    QRegularExpressionMatch match = separated.match(text);
    if (match.hasMatch())
        return QStringLiteral("%1/%2/%3").arg(match.captured(1), 2, u'0').arg(match.captured(3), 2, u'0').arg(match.captured(4));
    match = digitsOnly.match(text);
    if (match.hasMatch())
        return QStringLiteral("%1/%2/%3").arg(match.captured(1), match.captured(2), match.captured(3));
    return {};
}

} // namespace

DateEdit::DateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;") + Blank);
    setValidator(new DateValidator(this));
    setAcceptDrops(false); // a date comes in by the keys or a paste, which check it
    QAction *open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("DateEditOpenCalendar"));
    open->setToolTip(Messages::tr("Calendar (Alt+Down)"));
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
    setText(m_date.toString(DateFormat));
    connect(this, &QLineEdit::textChanged, this, &DateEdit::followText);
}

QDate DateEdit::minimumDate()
{
    return QDate(1752, 9, 14);
}

QDate DateEdit::maximumDate()
{
    return QDate(9999, 12, 31);
}

void DateEdit::setDate(const QDate &date)
{
    if (!date.isValid() || !inRange(date))
        return;
    setText(date.toString(DateFormat)); // follows through followText()
    setMessage(QString());
}

QDate DateEdit::typedDate() const
{
    const QDate date = dateOfMaskText(displayText());
    return date.isValid() && inRange(date) ? date : QDate();
}

QString DateEdit::refusal(bool committing) const
{
    const QString shown = displayText();
    if (shown.contains(Blank))
        return committing ? Messages::tr("Incomplete date: %1 (day, month and year)").arg(shown) : QString();
    const QDate date = dateOfMaskText(shown);
    if (!date.isValid())
        return Messages::tr("Invalid date: %1 does not exist").arg(shown);
    if (!inRange(date))
        return Messages::tr("Date outside the accepted range: %1").arg(shown);
    return {};
}

void DateEdit::followText()
{
    // Every complete date typed is the field's date at once; anything else leaves the
    // date as it was and says why once the text is complete.
    const QDate typed = typedDate();
    setMessage(refusal(false));
    if (typed.isValid() && typed != m_date) {
        m_date = typed;
        Q_EMIT dateChanged(m_date);
    }
}

bool DateEdit::acceptEntry()
{
    const QString why = refusal(true);
    setMessage(why);
    if (why.isEmpty())
        return true; // followText() made the text the date
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    return false;
}

void DateEdit::dropEntry()
{
    if (typedDate() != m_date)
        setText(m_date.toString(DateFormat));
    setMessage(QString());
}

void DateEdit::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    Q_EMIT entryMessageChanged(m_message);
}

void DateEdit::typeSeparator()
{
    // The mask's "/" are fixed; a "/" typed only moves on to the next part, and after a
    // single digit it makes that digit the part's second: "5/" is the day 05.
    if (hasSelectedText())
        return;
    const int cursor = cursorPosition();
    const int start = partStart(cursor);
    if (start == YearStart)
        return;
    if (cursor == start + 2) { // on the "/" itself
        setCursorPosition(start + 3);
        return;
    }
    const QChar digit = displayText().at(start);
    if (cursor != start + 1 || digit == Blank)
        return; // at a part's start the "/" was passed already
    setSelection(start, 2);
    insert(QStringLiteral("0") + digit); // one step to undo; the cursor goes on past the "/"
}

void DateEdit::pasteDate(QClipboard::Mode mode)
{
    const QString pasted = QApplication::clipboard()->text(mode);
    const QString text = pastedDateText(pasted);
    if (text.isEmpty()) {
        QString shown = pasted.simplified();
        if (shown.size() > 30)
            shown = shown.left(29) + QChar(0x2026);
        setMessage(Messages::tr("The text pasted is not a date (day/month/year): %1").arg(shown));
        return;
    }
    // The whole field is the date pasted, as one step to undo.
    selectAll();
    insert(text);
}

void DateEdit::stepPartUnderCursor(int steps)
{
    const QDate typed = typedDate();
    if (!typed.isValid() || steps == 0)
        return;
    const int cursor = cursorPosition();
    const int start = partStart(cursor);
    QDate stepped = start == 0 ? typed.addDays(steps) : start == MonthStart ? typed.addMonths(steps) : typed.addYears(steps);
    if (!stepped.isValid() || !inRange(stepped))
        return;
    setDate(stepped);
    setCursorPosition(cursor);
}

QCalendarWidget *DateEdit::calendarWidget()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("DateEditCalendar"));
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setLocale(locale()); // a popup window would take the process's default
        m_calendar->setMinimumDate(minimumDate());
        m_calendar->setMaximumDate(maximumDate());
        const auto take = [this](QDate picked) {
            m_calendar->hide();
            setDate(picked); // also the day already shown ends an entry under way
            setFocus(Qt::PopupFocusReason);
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, take);
        connect(m_calendar, &QCalendarWidget::activated, this, take);
    }
    return m_calendar;
}

void DateEdit::showCalendar()
{
    QCalendarWidget *calendar = calendarWidget();
    calendar->setSelectedDate(m_date);
    calendar->adjustSize();
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->text() == QLatin1String("/")) { // also AltGr+Q on a Brazilian keyboard
        typeSeparator();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) || (event->key() == Qt::Key_Insert && modifiers == Qt::ShiftModifier)) {
        pasteDate(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Down && modifiers == Qt::AltModifier) || (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
        showCalendar();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && modifiers == Qt::NoModifier) {
        stepPartUnderCursor(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && !typedDate().isValid()) {
        dropEntry(); // back to the date the field held
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Into the field by the keyboard: all of it is marked, so what is typed is a new date.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        selectAll();
        break;
    default:
        break;
    }
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (typedDate().isValid())
        return;
    // Leaving by the keyboard or a click inside the window is refused while the text is
    // no date; the calendar, a menu, another window or a message box take the focus freely.
    switch (event->reason()) {
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::MenuBarFocusReason:
        return;
    default:
        break;
    }
    setMessage(refusal(true));
    QTimer::singleShot(0, this, [this] {
        QWidget *focused = QApplication::focusWidget();
        if (!typedDate().isValid() && isVisible() && isEnabled() && focused && focused != this && focused->window() == window())
            setFocus(Qt::OtherFocusReason);
    });
}

void DateEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        pasteDate(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void DateEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // "Colar" pastes as the keys do: a date in any of the usual forms, or a refusal.
    // The line edit's menu names its items in its own words (and translation); its
    // "Paste" is found by that name, with or without the shortcut after a tab.
    static const char *const lineEditContext = "QLineEdit";
    static const char *const pasteItem = "&Paste";
    const QString pasteText = QCoreApplication::translate(lineEditContext, pasteItem);
    for (QAction *action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != pasteText)
            continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] { pasteDate(QClipboard::Clipboard); });
    }
    menu->setObjectName(QStringLiteral("DateEditMenu"));
    menu->exec(event->globalPos());
}

void DateEdit::wheelEvent(QWheelEvent *event)
{
    // The wheel steps the date only in the field being worked on: a wheel turned over
    // the window to scroll never changes it.
    const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (!hasFocus() || steps == 0) {
        event->ignore();
        return;
    }
    stepPartUnderCursor(steps);
    event->accept();
}

bool DateEdit::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab leave the field only with a date in it.
    if (!acceptEntry())
        return true;
    return QLineEdit::focusNextPrevChild(next);
}

} // namespace forms
