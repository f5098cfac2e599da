#pragma once

#include <QLineEdit>

#include <functional>

namespace controls {

// A single-line edit for numbers with a fixed number of decimals. Typing is filtered
// to digits, one decimal separator and a sign; the decimal part keeps its length while
// typing. Without the focus the box paints its value formatted (thousands separators
// when asked) and aligned; on entry it shows the plain fixed-point text, all selected.
// At exit the value may be checked against [MinValue, MaxValue]. The separators are
// those of the process-wide locale (QLocale()), read at each use.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY(TNumEdit)
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double Value READ value WRITE setValue)

public:
    explicit TNumEdit(QWidget *parent = nullptr);
    ~TNumEdit() override;

    Qt::Alignment alignment() const { return QLineEdit::alignment(); }
    void setAlignment(Qt::Alignment alignment);
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals); // 0..255
    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }

    // The value of the text: digits and the first decimal separator count, a minus
    // sign only as the very first character; everything else is skipped.
    double value() const;
    void setValue(double value);

    // Fixed-point text with exactly decimals() digits after the separator, every integer
    // digit written out however large the value (no exponent form); not a number and the
    // infinities, which no text reads as, give the text of 0.
    QString editText(double value) const;
    // What the box paints without the focus.
    QString formattedText() const;

    // A text read as the box reads it, with its locale's decimal separator.
    double textToValue(const QString &text) const;

    // The warning sound for refused input; an empty hook restores QApplication::beep.
    using BeepHook = std::function<void()>;
    static void setBeepHook(BeepHook hook);

Q_SIGNALS:
    void entered();              // the box received the focus (after the text was normalised)
    void exited();               // the box lost the focus with its value in range
    void keyDown(QKeyEvent *event); // every key pressed in the box, before the box handles it
    void outOfRange();           // the range check failed at exit; without a receiver it beeps

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The separators of the box's own locale (QWidget::locale()), read at each use.
    QChar decimalSeparator() const;
    QChar groupSeparator() const;
    static void beep();

    bool isFocusedControl() const;
    int caretPosition() const;
    bool selectionCoversText() const;
    bool checkValueRange() const;
    bool fitsVisibleWidth(const QString &text) const;
    QString editText(double value, int decimals) const;

    // The steps applied to one typed character; each may set it to 0 (typed nothing).
    void filterKey(QChar &key) const;
    void toggleSign(QChar &key);
    void moveToSeparator(QChar &key);
    void limitDecimals(QChar &key);

    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_active = false;        // the box is its window's focused control
    bool m_selectOnClick = false; // the focus came with the mouse press being handled
};

} // namespace controls
