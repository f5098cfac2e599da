#include "controls/tnumedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

TNumEdit::BeepHook &beepHook()
{
    static TNumEdit::BeepHook hook;
    return hook;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Character codes of the control keys that the box lets through.
constexpr char16_t CopyChar = 3;
constexpr char16_t BackspaceChar = 8;
constexpr char16_t PasteChar = 22;
constexpr char16_t CutChar = 24;

// The character a key types, as the box filters it; a null QChar for keys that are
// commands (arrows, Delete, Enter, Escape, Tab) and go to the line edit unfiltered.
QChar typedCharacter(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        return QChar(CopyChar);
    if (event->matches(QKeySequence::Paste))
        return QChar(PasteChar);
    if (event->matches(QKeySequence::Cut))
        return QChar(CutChar);
    const int key = event->key();
    if (key == Qt::Key_Backspace)
        return QChar(BackspaceChar);
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return {};
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        // Ctrl with a letter types a control character, which the filter refuses.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(char16_t(key - Qt::Key_A + 1));
        return {};
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7f)
        return text.at(0);
    return {};
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

TNumEdit::~TNumEdit() = default;

void TNumEdit::setBeepHook(BeepHook hook)
{
    beepHook() = std::move(hook);
}

void TNumEdit::beep()
{
    if (beepHook())
        beepHook()();
    else
        QApplication::beep();
}

QChar TNumEdit::decimalSeparator() const
{
    const QString separator = locale().decimalPoint();
    return separator.isEmpty() ? QLatin1Char('.') : separator.at(0);
}

QChar TNumEdit::groupSeparator() const
{
    const QString separator = locale().groupSeparator();
    return separator.isEmpty() ? QLatin1Char(',') : separator.at(0);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    if (alignment == QLineEdit::alignment())
        return;
    QLineEdit::setAlignment(alignment);
    if (isFocusedControl())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    const double current = value();
    m_decimals = qBound(0, decimals, 255);
    setText(editText(current));
    if (isFocusedControl())
        selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

double TNumEdit::textToValue(const QString &text) const
{
    const QChar separator = decimalSeparator();
    QString accumulator = QStringLiteral("0");
    bool appended = false;
    bool hasSeparator = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            accumulator += c;
            appended = true;
        } else if (c == separator && !hasSeparator) {
            accumulator += QLatin1Char('.');
            hasSeparator = appended = true;
        }
    }
    bool ok = false;
    double result = accumulator.toDouble(&ok);
    if (!ok)
        result = 0;
    if (appended && text.startsWith(QLatin1Char('-')))
        result = -result;
    return result;
}

double TNumEdit::value() const
{
    // A text equal to the control's own name is a designer's placeholder for 0.
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return textToValue(text());
}

void TNumEdit::setValue(double value)
{
    setText(editText(value));
    if (isFocusedControl())
        selectAll();
    update();
}

QString TNumEdit::editText(double value) const
{
    return editText(value, m_decimals);
}

QString TNumEdit::editText(double value, int decimals) const
{
    // Fixed-point whatever the size: every integer digit is written out, so the text
    // holds only what typing may hold and reads back as the same value. An exponent
    // form would not: typing into it (a digit before the mantissa, the sign of the
    // exponent deleted) leaves texts that read as other numbers (tst_numedit:
    // texts, readsBackAtAnySize; fuzz_numedit).
    QString text = std::isfinite(value) ? QString::number(value, 'f', decimals) : QString::number(0.0, 'f', decimals);
    // No "-0,00": the sign goes when no digit but 0 is left. Looked at digit by digit,
    // as a reading here would run the decimals into the integer digits (the point is
    // not yet the locale's separator) and overflow for a long text (tst_numedit:
    // readsBackAtAnySize, negative-huge-with-many-decimals).
    if (text.startsWith(QLatin1Char('-')) && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }))
        text.remove(0, 1);
    text.replace(QLatin1Char('.'), decimalSeparator());
    return text;
}

QString TNumEdit::formattedText() const
{
    const QString plain = editText(value());
    if (!m_showSeparator)
        return plain;
    const int digitsStart = plain.startsWith(QLatin1Char('-')) ? 1 : 0;
    int digitsEnd = plain.indexOf(decimalSeparator());
    if (digitsEnd < 0)
        digitsEnd = int(plain.size());
    QString text = plain;
    const QChar separator = groupSeparator();
    for (int pos = digitsEnd - 3; pos > digitsStart; pos -= 3)
        text.insert(pos, separator);
    return text;
}

bool TNumEdit::isFocusedControl() const
{
    // Also while another window is active: the box keeps its place and its selection.
    return m_active || hasFocus();
}

int TNumEdit::caretPosition() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool TNumEdit::selectionCoversText() const
{
    // An empty text counts as covered, selection or not.
    return selectedText().size() == text().size();
}

bool TNumEdit::checkValueRange() const
{
    if (m_maxValue == 0 && m_minValue == 0)
        return true;
    const double v = value();
    return v <= m_maxValue && v >= m_minValue;
}

bool TNumEdit::fitsVisibleWidth(const QString &candidate) const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    contents = contents.marginsRemoved(textMargins());
    const int horizontalMargin = 2; // QLineEdit's own margin on each side
    const int caretWidth = 1;
    return fontMetrics().horizontalAdvance(candidate) <= contents.width() - 2 * horizontalMargin - caretWidth;
}

void TNumEdit::filterKey(QChar &key) const
{
    const QChar separator = decimalSeparator();
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = separator;
    const char16_t code = key.unicode();
    const bool allowed = code == CopyChar || code == BackspaceChar || code == PasteChar || code == CutChar
        || key == QLatin1Char(',') || key == QLatin1Char('-') || key == QLatin1Char('.') || key == separator
        || isAsciiDigit(key);
    bool refused = !allowed;
    // Nothing may be typed in front of the minus sign.
    if (!refused && value() < 0 && caretPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-'))
        refused = true;
    if (!refused && key == separator && m_decimals == 0)
        refused = true;
    if (refused) {
        beep();
        key = QChar();
    }
}

void TNumEdit::toggleSign(QChar &key)
{
    if (selectionCoversText())
        return; // typed over the selection
    const int position = caretPosition();
    const QString before = text();
    const double v = value();
    QString after = before;
    if (v > 0)
        after.prepend(QLatin1Char('-'));
    else if (v < 0)
        after.remove(0, 1);
    setText(after);
    setCursorPosition(position + int(after.size() - before.size()));
    key = QChar();
}

void TNumEdit::moveToSeparator(QChar &key)
{
    const QString current = text();
    const int separatorAt = int(current.indexOf(decimalSeparator()));
    if (selectionCoversText())
        return;
    if (separatorAt >= 0) {
        setCursorPosition(separatorAt + 1);
        key = QChar();
        return;
    }
    const int position = caretPosition();
    if (current.size() - position > m_decimals) {
        setText(current.left(position + m_decimals));
        setCursorPosition(position);
    }
}

void TNumEdit::limitDecimals(QChar &key)
{
    const QString current = text();
    const int separatorAt = int(current.indexOf(decimalSeparator()));
    const int position = cursorPosition();
    if (separatorAt < 0 || hasSelectedText() || position <= separatorAt || current.size() - separatorAt - 1 < m_decimals)
        return;
    if (position < current.size()) {
        if (isAsciiDigit(key)) { // overwrite: the decimal part keeps its length
            setText(current.left(current.size() - 1));
            setCursorPosition(position);
        }
    } else if (key.unicode() != BackspaceChar) {
        beep();
        key = QChar();
    }
}

bool TNumEdit::event(QEvent *event)
{
    // Window shortcuts take precedence over the box's own key bindings, so a window's
    // menu shortcuts (Ctrl+Z among them) reach the window while the box has the focus.
    if (event->type() == QEvent::ShortcutOverride)
        return QWidget::event(event);
    return QLineEdit::event(event);
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    if (m_active) {
        // Back from another window, a popup or a refused exit: the box never left its place.
        QLineEdit::focusInEvent(event);
        return;
    }
    m_active = true;
    setText(editText(value()));
    QLineEdit::focusInEvent(event);
    Q_EMIT entered();
    selectAll();
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (!checkValueRange()) {
        QLineEdit::focusOutEvent(event);
        if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange)))
            Q_EMIT outOfRange();
        else
            beep();
        selectAll();
        setFocus(Qt::OtherFocusReason); // m_active stays set: no second entry
        return;
    }
    m_active = false;
    m_selectOnClick = false;
    QLineEdit::focusOutEvent(event);
    update();
    Q_EMIT exited();
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    // The press that brought the focus selects everything; a press in the focused box
    // places the caret.
    const bool selectAllAfter = m_selectOnClick && event->button() == Qt::LeftButton;
    m_selectOnClick = false;
    QLineEdit::mousePressEvent(event);
    if (selectAllAfter)
        selectAll();
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    Q_EMIT keyDown(event);
    QChar key = typedCharacter(event);
    if (key.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar typed = key;
    filterKey(key);
    if (key == QLatin1Char('-'))
        toggleSign(key);
    if (!key.isNull() && key == decimalSeparator())
        moveToSeparator(key);
    if (!key.isNull())
        limitDecimals(key);
    if (key.isNull()) {
        event->accept();
        return;
    }
    const char16_t code = key.unicode();
    if (code == CopyChar || code == PasteChar || code == CutChar || code == BackspaceChar) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString candidate = text();
    if (hasSelectedText())
        candidate.remove(selectionStart(), selectedText().size());
    candidate.insert(caretPosition(), key);
    if (!fitsVisibleWidth(candidate)) {
        event->accept(); // typing stops at the box's visible width
        return;
    }
    if (key == typed) {
        QLineEdit::keyPressEvent(event);
    } else {
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(key), event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
    }
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);

    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    area = area.marginsRemoved(textMargins()).adjusted(2, 1, -2, -1); // QLineEdit's own margins
    painter.setClipRect(area);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));

    const QString text = formattedText();
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text);
    int x = area.left();
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        x = area.right() - textWidth - 1; // room for the caret, as the focused box leaves it
    else if (horizontal & Qt::AlignHCenter)
        x = area.left() + (area.width() - textWidth) / 2;
    const int y = area.top() + (area.height() - metrics.height() + 1) / 2 + metrics.ascent();
    painter.drawText(x, y, text);
}

} // namespace controls
