/*
 * Tests the numeric line edit TNumEdit inside a shown window, under Brazilian Portuguese as the
 * default locale. It covers key filtering and caret placement, clipboard keys, value-to-text
 * formatting with and without thousands separators, and reading text back to a value. It also
 * covers behaviour on entering and leaving the box, including range checks, painting compared
 * pixel by pixel with a plain QLineEdit, and separators taken from the box's own locale. Each test
 * gets a fresh window from init, with the focus on the second box. Beeps are counted through a
 * hook set once for the whole run.
 */
#include "controls/tnumedit.h"
#include "support/patience.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using controls::TNumEdit;

// The box on a small window, with a second box to leave it for.
class TestNumEdit : public QObject
{
    Q_OBJECT

private:
    // Dark pixels of a widget's picture inside its frame: what text and caret put there.
    static QImage inside(QWidget *widget)
    {
        // grab renders the widget as it now looks, including focus state and caret.
        const QImage image = widget->grab().toImage();
        // Three pixels are dropped on each side, so frame and border pixels never count as ink.
        return image.copy(image.rect().adjusted(3, 3, -3, -3));
    }

    // Mid-grey threshold: anything darker than 128 of 255 counts as ink.
    static bool dark(QRgb pixel) { return qGray(pixel) < 128; }

    // Counts dark pixels. Two widgets of the same size and font showing the same text give the
    // same count, so painted text can be compared without reading it.
    static int inkOf(QWidget *widget)
    {
        const QImage image = inside(widget);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += dark(image.pixel(x, y)) ? 1 : 0;
        return count;
    }

    static QRect inkBox(QWidget *widget)
    {
        const QImage image = inside(widget);
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (dark(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    // Owns the window, which owns both boxes through Qt parenting, so resetting it in cleanup
    // deletes m_edit and m_other too.
    std::unique_ptr<QWidget> m_window;
    TNumEdit *m_edit = nullptr;
    QLineEdit *m_other = nullptr;
    // Incremented by the beep hook set in initTestCase; tests reset it before the step whose beeps
    // they check.
    int m_beeps = 0;

    void enterBox()
    {
        m_edit->setFocus(Qt::TabFocusReason);
        // A failed QVERIFY here only returns from this helper, after recording the failure; the
        // calling test goes on.
        QVERIFY(m_edit->hasFocus());
    }

    void leaveBox()
    {
        // Moving the focus to the other box is what makes TNumEdit run its exit handling,
        // including the range check.
        m_other->setFocus(Qt::TabFocusReason);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // With pt-BR the decimal separator is a comma and the group separator a point, as every
        // expected text below assumes.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Set once for the run; it captures this, so beeps go to m_beeps instead of sounding.
        TNumEdit::setBeepHook([this] { ++m_beeps; });
    }

    void init()
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QHBoxLayout(m_window.get());
        m_edit = new TNumEdit(m_window.get());
        m_edit->setObjectName(QStringLiteral("NumEdit1"));
        m_edit->setMinimumWidth(160);
        m_other = new QLineEdit(m_window.get());
        layout->addWidget(m_edit);
        layout->addWidget(m_other);
        m_window->show();
        // Focus changes only take effect in an active window; without this wait, hasFocus checks
        // would fail.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get(), testsupport::EventWaitMs));
        leaveBox();
        // Counting starts at zero for each test, whatever the set-up did.
        m_beeps = 0;
    }

    void cleanup()
    {
        m_window.reset();
        // Restores the default locale, which separatorsFollowTheBoxLocale changes.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    void typing_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selectionLength"); // selected from the caret onwards
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<int>("expectedCaret");
        QTest::addColumn<int>("expectedBeeps");

        const int none = Qt::NoModifier;
        // With 2 decimals, a digit at the end of a full decimal part is refused with one beep.
        QTest::newRow("digit-at-end-of-full-decimals-refused") << 2 << "12,34" << 5 << 0 << int(Qt::Key_5) << none << "12,34" << 5 << 1;
        // Inside the decimals a digit goes in and the last decimal drops. For example, 5 at 4 in
        // "12,34" makes "12,354", then "12,35".
        QTest::newRow("digit-inside-decimals-overwrites") << 2 << "12,34" << 4 << 0 << int(Qt::Key_5) << none << "12,35" << 5 << 0;
        // Likewise 9 right after the comma: "12,934" is cut to "12,93", with the caret after the
        // 9.
        QTest::newRow("digit-behind-separator-overwrites") << 2 << "12,34" << 3 << 0 << int(Qt::Key_9) << none << "12,93" << 4 << 0;
        // Backspace removes the digit before the caret; the decimal part is then simply shorter.
        QTest::newRow("backspace-inside-decimals") << 2 << "12,34" << 4 << 0 << int(Qt::Key_Backspace) << none << "12,4" << 3 << 0;
        QTest::newRow("backspace-at-end-of-full-decimals") << 2 << "12,34" << 5 << 0 << int(Qt::Key_Backspace) << none << "12,3" << 4 << 0;
        QTest::newRow("digit-in-integer-part") << 2 << "12,34" << 1 << 0 << int(Qt::Key_9) << none << "192,34" << 2 << 0;
        // Typing the separator into "12345" at 2 gives "12,345", cut to two decimals: "12,34".
        QTest::newRow("separator-cuts-text-to-decimals") << 2 << "12345" << 2 << 0 << int(Qt::Key_Comma) << none << "12,34" << 3 << 0;
        QTest::newRow("separator-with-short-tail-is-typed") << 2 << "123" << 2 << 0 << int(Qt::Key_Comma) << none << "12,3" << 3 << 0;
        // With a separator already present, the key only moves the caret behind it, to 3.
        QTest::newRow("separator-moves-behind-existing-one") << 2 << "12,34" << 1 << 0 << int(Qt::Key_Comma) << none << "12,34" << 3 << 0;
        QTest::newRow("point-taken-as-separator") << 2 << "12" << 2 << 0 << int(Qt::Key_Period) << none << "12," << 3 << 0;
        // With 0 decimals the separator is refused with a beep.
        QTest::newRow("separator-refused-without-decimals") << 0 << "12" << 2 << 0 << int(Qt::Key_Comma) << none << "12" << 2 << 1;
        QTest::newRow("separator-over-whole-selection-is-typed") << 2 << "12,34" << 0 << 5 << int(Qt::Key_Comma) << none << "," << 1 << 0;
        // Minus toggles the sign from any caret place. The caret stays beside the same digit: 1
        // becomes 2 when the minus is added, and 2 becomes 1 when it is removed.
        QTest::newRow("minus-makes-value-negative") << 0 << "5" << 1 << 0 << int(Qt::Key_Minus) << none << "-5" << 2 << 0;
        QTest::newRow("minus-at-start-keeps-caret-by-digit") << 0 << "5" << 0 << 0 << int(Qt::Key_Minus) << none << "-5" << 1 << 0;
        QTest::newRow("second-minus-makes-value-positive") << 0 << "-5" << 2 << 0 << int(Qt::Key_Minus) << none << "5" << 1 << 0;
        QTest::newRow("minus-in-front-of-minus-toggles") << 0 << "-5" << 0 << 0 << int(Qt::Key_Minus) << none << "5" << 0 << 0;
        // A zero value takes no sign, and this is not treated as an error: no beep.
        QTest::newRow("minus-on-zero-types-nothing") << 2 << "0,00" << 1 << 0 << int(Qt::Key_Minus) << none << "0,00" << 1 << 0;
        // A partial selection is not replaced: the sign toggles and the caret lands at 1. Over the
        // whole selection, the text becomes "-".
        QTest::newRow("minus-on-partly-selected-value") << 2 << "12,34" << 0 << 2 << int(Qt::Key_Minus) << none << "-12,34" << 1 << 0;
        QTest::newRow("minus-over-whole-selection-replaces-text") << 2 << "12,34" << 0 << 5 << int(Qt::Key_Minus) << none << "-" << 1 << 0;
        QTest::newRow("minus-in-empty-text-is-typed") << 2 << "" << 0 << 0 << int(Qt::Key_Minus) << none << "-" << 1 << 0;
        QTest::newRow("digit-after-typed-minus") << 2 << "-" << 1 << 0 << int(Qt::Key_7) << none << "-7" << 2 << 0;
        // Nothing may go in front of the minus sign, neither a digit nor a backspace.
        QTest::newRow("digit-in-front-of-minus-refused") << 0 << "-5" << 0 << 0 << int(Qt::Key_7) << none << "-5" << 0 << 1;
        QTest::newRow("backspace-in-front-of-minus-refused") << 0 << "-5" << 0 << 0 << int(Qt::Key_Backspace) << none << "-5" << 0 << 1;
        QTest::newRow("digit-replaces-whole-selection") << 2 << "12,34" << 0 << 5 << int(Qt::Key_7) << none << "7" << 1 << 0;
        QTest::newRow("letter-refused") << 2 << "12" << 2 << 0 << int(Qt::Key_A) << none << "12" << 2 << 1;
        QTest::newRow("blank-refused") << 2 << "12" << 1 << 0 << int(Qt::Key_Space) << none << "12" << 1 << 1;
        // Ctrl+Z counts as a control character and is refused with a beep, unlike the clipboard
        // shortcuts tested below.
        QTest::newRow("other-control-character-refused") << 2 << "12" << 1 << 0 << int(Qt::Key_Z) << int(Qt::ControlModifier) << "12" << 1 << 1;
        // Delete passes unfiltered: the 1 goes, leaving "2,34".
        QTest::newRow("delete-key-is-not-filtered") << 2 << "12,34" << 0 << 0 << int(Qt::Key_Delete) << none << "2,34" << 0 << 0;
        QTest::newRow("arrow-moves-caret") << 2 << "12,34" << 5 << 0 << int(Qt::Key_Left) << none << "12,34" << 4 << 0;
    }

    void typing()
    {
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, selectionLength);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expectedText);
        QFETCH(int, expectedCaret);
        QFETCH(int, expectedBeeps);

        m_edit->setDecimals(decimals);
        enterBox();
        // The text is set after entering, since entering rewrites and selects the box's text.
        m_edit->setText(text);
        if (selectionLength > 0)
            m_edit->setSelection(caret, selectionLength);
        else
            m_edit->setCursorPosition(caret);
        // Only beeps caused by the single key below are counted.
        m_beeps = 0;
        QTest::keyClick(m_edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_edit->text(), expectedText);
        QCOMPARE(m_edit->cursorPosition(), expectedCaret);
        QCOMPARE(m_beeps, expectedBeeps);
    }

    void clipboardKeysPassUnfiltered()
    {
        enterBox();
        m_edit->setText(QStringLiteral("12,34"));
        m_edit->setSelection(0, 2);
        // Ctrl+X cuts the selected "12" to the clipboard, leaving ",34".
        QTest::keyClick(m_edit, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m_edit->text(), QStringLiteral(",34"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12"));
        m_edit->setCursorPosition(3);
        QApplication::clipboard()->setText(QStringLiteral("7x"));
        QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
        // At caret 3 the text already has two decimals, so the paste is refused as a whole, with
        // one beep.
        QCOMPARE(m_edit->text(), QStringLiteral(",34")); // behind a full decimal part: refused
        QCOMPARE(m_beeps, 1);
        m_edit->setCursorPosition(0);
        // At caret 0 the same "7x" goes in unfiltered. Reading skips the x, so the value is 7.34.
        QTest::keyClick(m_edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_edit->text(), QStringLiteral("7x,34")); // pasted text is not filtered
        m_edit->selectAll();
        QTest::keyClick(m_edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("7x,34"));
        QCOMPARE(m_beeps, 1);
        QCOMPARE(m_edit->value(), 7.34);
    }

    void texts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("editText");
        QTest::addColumn<QString>("withSeparators");

        // editText is what setValue writes; withSeparators is formattedText with grouping on.
        QTest::newRow("two-decimals") << 1234.5 << 2 << "1234,50" << "1.234,50";
        QTest::newRow("no-decimals") << 1.0 << 0 << "1" << "1";
        QTest::newRow("page-one-thousand") << 1000.0 << 0 << "1000" << "1.000";
        QTest::newRow("three-digits-no-group") << 999.0 << 0 << "999" << "999";
        QTest::newRow("negative-millions") << -1234567.891 << 2 << "-1234567,89" << "-1.234.567,89";
        // -0.001 rounds to zero at 2 decimals and shows "0,00", without "-0,00".
        QTest::newRow("negative-rounding-to-zero-has-no-sign") << -0.001 << 2 << "0,00" << "0,00";
        QTest::newRow("rounds-half-up") << 2.345 << 1 << "2,3" << "2,3"; // 2.345 is below 2.35 in binary
        // Past 18 digits the full digits are still written, never an exponent form.
        QTest::newRow("past-18-digits-every-digit-written") << 1e20 << 2 << "100000000000000000000,00" << "100.000.000.000.000.000.000,00";
        // Shows the double's own digits (2097152 at the end) rather than zeros.
        QTest::newRow("negative-past-18-digits") << -5.1e22 << 0 << "-51000000000000002097152" << "-51.000.000.000.000.002.097.152"; // the double's exact digits
        // An infinite value shows as zero at the box's decimals.
        QTest::newRow("infinity-shows-zero") << qInf() << 2 << "0,00" << "0,00";
    }

    void texts()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, editText);
        QFETCH(QString, withSeparators);

        m_edit->setDecimals(decimals);
        m_edit->setValue(value);
        QCOMPARE(m_edit->text(), editText);
        QCOMPARE(m_edit->formattedText(), withSeparators);
        // With separators off, formattedText equals the plain edit text.
        m_edit->setShowSeparator(false);
        QCOMPARE(m_edit->formattedText(), editText);
    }

    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        QTest::newRow("thousands-and-decimal-separators") << "-1.234,5" << -1234.5;
        // A minus counts only as the text's first character: "5-" and " -5" both read 5.
        QTest::newRow("trailing-minus-ignored") << "5-" << 5.0;
        QTest::newRow("minus-after-blank-ignored") << " -5" << 5.0;
        QTest::newRow("empty-text-reads-zero") << "" << 0.0;
        QTest::newRow("lone-minus-reads-zero") << "-" << 0.0;
        QTest::newRow("lone-separator-reads-zero") << "," << 0.0;
        // Only the first separator counts: "1,2,3" reads as "1,23", which is 1.23.
        QTest::newRow("second-separator-skipped") << "1,2,3" << 1.23;
        QTest::newRow("letters-skipped") << "12abc3" << 123.0;
        // The box's object name, set in init, reads zero, although it holds the digit 1.
        QTest::newRow("own-name-reads-zero") << "NumEdit1" << 0.0;
        // E and + are skipped, so the digits 1525 follow the first comma: -1.525.
        QTest::newRow("exponent-form-letters-and-sign-skipped") << "-1,5E+25" << -1.525;
        // Likewise "1e5" reads as the digits "15", which is 15.
        QTest::newRow("other-exponent-letters-skipped") << "1e5" << 15.0;
    }

    void reading()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        m_edit->setText(text);
        QCOMPARE(m_edit->value(), expected);
    }

    // What the box shows for any value, however large or small, reads back as that value
    // once rounded to the box's decimals; entering the box keeps it.
    void readsBackAtAnySize_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");

        QTest::newRow("largest-double") << std::numeric_limits<double>::max() << 2;
        QTest::newRow("most-negative-double") << -std::numeric_limits<double>::max() << 0;
        QTest::newRow("twenty-three-digits") << 9.1221e22 << 4;
        QTest::newRow("first-past-18-digits") << 1e18 << 2;
        QTest::newRow("just-below-18-digits") << 999999999999999872.0 << 3;
        // 1/3 with 255 decimals checks that a very long decimal part still reads back.
        QTest::newRow("many-decimals") << 1.0 / 3.0 << 255;
        QTest::newRow("negative-huge-with-many-decimals") << -1.235678e201 << 200;
    }

    void readsBackAtAnySize()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        m_edit->setDecimals(decimals);
        m_edit->setValue(value);
        // The expected value goes through the same rounding as the box: it is formatted with
        // decimals in 'f' form, then parsed again.
        const double expected = QString::number(value, 'f', decimals).toDouble();
        QCOMPARE(m_edit->value(), expected);
        QVERIFY(!m_edit->text().contains(QLatin1Char('E')));
        // The grouped text must read back too, so group points are never taken for decimals.
        QCOMPARE(m_edit->textToValue(m_edit->formattedText()), expected);
        // Entering normalises the text, and leaving formats it; neither may change the value.
        enterBox();
        QCOMPARE(m_edit->value(), expected);
        leaveBox();
        QCOMPARE(m_edit->value(), expected);
    }

    void formatsOnExitAndNormalisesOnEntry()
    {
        QSignalSpy entered(m_edit, &TNumEdit::entered);
        QSignalSpy exited(m_edit, &TNumEdit::exited);
        enterBox();
        QCOMPARE(entered.count(), 1);
        m_edit->selectAll();
        QTest::keyClicks(m_edit, QStringLiteral("1234"));
        // Typing over the selection leaves the plain digits while the box has the focus.
        QCOMPARE(m_edit->text(), QStringLiteral("1234"));
        leaveBox();
        QCOMPARE(exited.count(), 1);
        QCOMPARE(m_edit->text(), QStringLiteral("1234")); // not rewritten at exit
        QCOMPARE(m_edit->formattedText(), QStringLiteral("1.234,00"));
        QCOMPARE(m_edit->value(), 1234.0);
        enterBox();
        // Entering rewrites the text with all decimals and selects all of it.
        QCOMPARE(m_edit->text(), QStringLiteral("1234,00"));
        QCOMPARE(m_edit->selectedText(), m_edit->text());
        QCOMPARE(entered.count(), 2);
    }

    // Unfocused, the box paints its formatted text; focused, the plain edit text.
    void paintsFormattedTextWithoutFocus()
    {
        m_edit->setDecimals(0);
        m_edit->setValue(1234);
        // A plain line edit with the same geometry and alignment is the reference for how "1.234"
        // looks.
        QLineEdit reference(m_window.get());
        reference.setGeometry(m_edit->geometry());
        reference.setAlignment(m_edit->alignment());
        reference.setText(QStringLiteral("1.234"));
        reference.show();
        leaveBox();
        // Equal ink means the unfocused box paints the grouped "1.234".
        QCOMPARE(inkOf(m_edit), inkOf(&reference));
        reference.setText(QStringLiteral("1234"));
        // The reference then shows "1234" to prove the ink count can tell the two texts apart.
        QVERIFY(inkOf(m_edit) != inkOf(&reference));
        enterBox();
        QCOMPARE(m_edit->text(), QStringLiteral("1234"));
    }

    void paintsWithAlignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("centre") << int(Qt::AlignHCenter | Qt::AlignVCenter);
        QTest::newRow("right") << int(Qt::AlignRight | Qt::AlignVCenter);
    }

    // The painted text stands where a plain line edit with that alignment puts it.
    void paintsWithAlignment()
    {
        QFETCH(int, alignment);
        m_edit->setDecimals(0);
        m_edit->setValue(1234);
        m_edit->setAlignment(Qt::Alignment(alignment));
        QLineEdit reference(m_window.get());
        reference.setGeometry(m_edit->geometry());
        reference.setAlignment(Qt::Alignment(alignment));
        reference.setText(QStringLiteral("1.234"));
        reference.show();
        const QRect painted = inkBox(m_edit);
        const QRect expected = inkBox(&reference);
        // The left and top edges may differ by one pixel; the ink's width must match exactly.
        QVERIFY2(qAbs(painted.left() - expected.left()) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(painted.left()).arg(expected.left())));
        QVERIFY(qAbs(painted.top() - expected.top()) <= 1);
        QCOMPARE(painted.width(), expected.width());
    }

    void rangeCheckAtExit_data()
    {
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("passes");

        QTest::newRow("above-max-fails") << 1.0 << 10.0 << "11" << false;
        QTest::newRow("at-max-passes") << 1.0 << 10.0 << "10" << true;
        QTest::newRow("below-min-fails") << 1.0 << 10.0 << "0" << false;
        // Both bounds apply whenever either is non-zero: with minimum 5 and maximum 0, 7 is still
        // out of range.
        QTest::newRow("both-bounds-apply-with-max-zero") << 5.0 << 0.0 << "7" << false;
        // Both bounds zero turn the range check off, so any value passes.
        QTest::newRow("no-range-when-both-zero") << 0.0 << 0.0 << "-999" << true;
    }

    void rangeCheckAtExit()
    {
        QFETCH(double, minValue);
        QFETCH(double, maxValue);
        QFETCH(QString, typed);
        QFETCH(bool, passes);

        m_edit->setDecimals(0);
        m_edit->setMinValue(minValue);
        m_edit->setMaxValue(maxValue);
        QSignalSpy exited(m_edit, &TNumEdit::exited);
        QSignalSpy entered(m_edit, &TNumEdit::entered);

        // Without a receiver the check beeps.
        enterBox();
        m_edit->setText(typed);
        leaveBox();
        // A failing value keeps the focus in the box, with no exited signal and no second entered
        // signal. The typed text stays, selected.
        QCOMPARE(m_edit->hasFocus(), !passes);
        QCOMPARE(m_beeps, passes ? 0 : 1);
        QCOMPARE(exited.count(), passes ? 1 : 0);
        QCOMPARE(entered.count(), 1);
        if (!passes) {
            QCOMPARE(m_edit->text(), typed);
            QCOMPARE(m_edit->selectedText(), typed);
        }

        // With a receiver it reports there instead.
        int reports = 0;
        // Once outOfRange has a receiver, a failing exit reports there instead of beeping.
        connect(m_edit, &TNumEdit::outOfRange, this, [&reports] { ++reports; });
        m_beeps = 0;
        enterBox();
        m_edit->setText(typed);
        leaveBox();
        QCOMPARE(reports, passes ? 0 : 1);
        QCOMPARE(m_beeps, 0);
        QCOMPARE(m_edit->hasFocus(), !passes);
    }

    void clickSelectsAllOnlyWhenItBringsTheFocus()
    {
        m_edit->setDecimals(2);
        m_edit->setValue(12.5);
        leaveBox();
        // A click that brings the focus selects the whole text.
        QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(m_edit->width() / 2, m_edit->height() / 2));
        QVERIFY(m_edit->hasFocus());
        QCOMPARE(m_edit->selectedText(), QStringLiteral("12,50"));
        // A click while the box already has the focus only places the caret, here at 0, and drops
        // the selection.
        QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(6, m_edit->height() / 2)); // left of the right-aligned text
        QVERIFY(!m_edit->hasSelectedText());
        QCOMPARE(m_edit->cursorPosition(), 0);
    }

    void typingStopsAtVisibleWidth()
    {
        m_edit->setDecimals(0);
        m_edit->setMinimumWidth(0);
        // Fixed at 60 pixels, so the typed 8s outgrow the visible width long before 40 characters.
        m_edit->setFixedWidth(60);
        enterBox();
        m_edit->setText(QString());
        QTest::keyClicks(m_edit, QString(40, QLatin1Char('8')));
        const int typed = int(m_edit->text().size());
        // Typing must stop somewhere between 3 and 39 characters, while the text still fits.
        QVERIFY2(typed > 2 && typed < 40, qPrintable(m_edit->text()));
        QVERIFY(m_edit->fontMetrics().horizontalAdvance(m_edit->text()) < 60);
        // Keys refused for lack of room make no beep, unlike refused characters.
        QCOMPARE(m_beeps, 0);
    }

    // The separators are the box's own locale's (its window's here), read at each use,
    // whatever the process's default locale says: a host in another language keeps its
    // default, and our boxes still type and show the product's numbers.
    void separatorsFollowTheBoxLocale_data()
    {
        QTest::addColumn<QLocale>("processLocale");
        QTest::addColumn<QLocale>("windowLocale");
        QTest::addColumn<QString>("typed");     // "12", the comma key, "5"
        QTest::addColumn<QString>("scaled");    // that value times 100, while in the box
        QTest::addColumn<QString>("formatted"); // and after leaving it
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
        QTest::newRow("portuguese-window-in-an-english-process") << english << portuguese << QStringLiteral("12,5")
                                                                 << QStringLiteral("1250,00") << QStringLiteral("1.250,00");
        QTest::newRow("english-window-in-a-portuguese-process") << portuguese << english << QStringLiteral("12.5")
                                                                << QStringLiteral("1250.00") << QStringLiteral("1,250.00");
    }

    void separatorsFollowTheBoxLocale()
    {
        QFETCH(QLocale, processLocale);
        QFETCH(QLocale, windowLocale);
        QFETCH(QString, typed);
        QFETCH(QString, scaled);
        QFETCH(QString, formatted);
        // The process default and the window's locale differ, so the test shows which of them the
        // box follows.
        QLocale::setDefault(processLocale);
        m_window->setLocale(windowLocale);
        m_edit->setDecimals(2);
        enterBox();
        m_edit->setText(QStringLiteral("12"));
        m_edit->setCursorPosition(2);
        // The comma key types the decimal separator of the box's locale: a comma under pt-BR, a
        // point under en-US.
        QTest::keyClick(m_edit, Qt::Key_Comma);
        QTest::keyClicks(m_edit, QStringLiteral("5"));
        QCOMPARE(m_edit->text(), typed);
        // The value 12.5 becomes 1250. Set while the box has the focus, it is written in the plain
        // form with two decimals.
        m_edit->setValue(m_edit->value() * 100);
        QCOMPARE(m_edit->text(), scaled);
        leaveBox();
        QCOMPARE(m_edit->formattedText(), formatted);
    }

    // A locale given to the box after it was made is the one its next key reads.
    void separatorsFollowALocaleChangedAfterwards()
    {
        m_edit->setDecimals(2);
        enterBox();
        m_edit->setText(QStringLiteral("12"));
        m_edit->setCursorPosition(2);
        // Changed on the box itself after it was made, the locale applies to the very next key.
        m_edit->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QTest::keyClick(m_edit, Qt::Key_Comma);
        QCOMPARE(m_edit->text(), QStringLiteral("12."));
    }

    void decimalsRewriteText()
    {
        m_edit->setValue(3.14159);
        // The value shows at 2 decimals, as the box is left by init.
        QCOMPARE(m_edit->text(), QStringLiteral("3,14"));
        m_edit->setDecimals(4);
        // The text is rewritten from the value read from the text (3.14), not from the 3.14159
        // first given.
        QCOMPARE(m_edit->text(), QStringLiteral("3,1400")); // the value was read from the text
        m_edit->setDecimals(0);
        QCOMPARE(m_edit->text(), QStringLiteral("3"));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot as a test,
// calling init and cleanup around each one.
QTEST_MAIN(TestNumEdit)
#include "tst_numedit.moc"
