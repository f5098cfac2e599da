// Text typed into the numeric edit: key by key, with the editing keys (Backspace, Delete,
// arrows, selections, cut and copy, leaving the box and coming back) mixed in. Whatever
// is typed, the box holds a number it can read: digits, at most one decimal separator,
// no more decimals than it keeps, and a finite value that is the value of its text.
#include "controls/tnumedit.h"
#include "fuzzrun.h"
#include "support/patience.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QTest>

#include <cmath>
#include <memory>

using controls::TNumEdit;

namespace {

const fuzz::TextGenerator &generator()
{
    static const fuzz::TextGenerator g({QStringLiteral("1234,56"), QStringLiteral("-0,5"), QStringLiteral("12.345.678,9"),
                                        QStringLiteral("\x01-\x05,99\b\b1"), QStringLiteral("999999999999999999999"),
                                        QStringLiteral("0,001"), QStringLiteral("\x0e\x0e-7\x7f\x02\x02,"), QStringLiteral("1e308")},
                                       // Separators, signs and the keys the driver turns into editing keys.
                                       QStringLiteral(",.,.--+\b\b\x7f\x01\x02\x05\x06\x0e\x10\x18\x03\t\rE"));
    return g;
}

struct Box
{
    std::unique_ptr<QWidget> window;
    TNumEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

// The box on an active window, with a second box to leave it for; made in main(), gone
// before the application object.
Box *g_box = nullptr;

Box &box()
{
    return *g_box;
}

void makeBox(Box &made)
{
    made.window = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(made.window.get());
    made.edit = new TNumEdit(made.window.get());
    made.other = new QLineEdit(made.window.get());
    layout->addWidget(made.edit);
    layout->addWidget(made.other);
    made.window->show();
    made.window->activateWindow();
    if (!QTest::qWaitForWindowActive(made.window.get(), testsupport::EventWaitMs))
        qFatal("the window did not become active");
    g_box = &made;
}

// Presses the key a character of the input stands for.
void press(QWidget *target, QChar c, Box &b)
{
    using QTest::keyClick;
    switch (c.unicode()) {
    case 0x08: keyClick(target, Qt::Key_Backspace); return;
    case 0x7F: keyClick(target, Qt::Key_Delete); return;
    case 0x01: keyClick(target, Qt::Key_Home); return;
    case 0x05: keyClick(target, Qt::Key_End); return;
    case 0x02: keyClick(target, Qt::Key_Left); return;
    case 0x06: keyClick(target, Qt::Key_Right); return;
    case 0x0E: keyClick(target, Qt::Key_Left, Qt::ShiftModifier); return;
    case 0x10: keyClick(target, Qt::Key_Right, Qt::ShiftModifier); return;
    case 0x18: keyClick(target, Qt::Key_X, Qt::ControlModifier); return; // cut
    case 0x03: keyClick(target, Qt::Key_C, Qt::ControlModifier); return; // copy
    case 0x1A: keyClick(target, Qt::Key_Z, Qt::ControlModifier); return;
    case 0x0D: keyClick(target, Qt::Key_Return); return;
    case 0x09: // leave the box and come back (the range check runs at the exit)
        b.other->setFocus(Qt::TabFocusReason);
        b.edit->setFocus(Qt::TabFocusReason);
        return;
    default:
        break;
    }
    const char16_t u = c.unicode();
    Qt::Key key = Qt::Key_unknown;
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z'))
        key = Qt::Key(u);
    else if (u >= 'a' && u <= 'z')
        key = Qt::Key(u - 'a' + 'A');
    else if (u >= 0x20 && u < 0x7F)
        key = Qt::Key(u); // Qt's codes for printable ASCII are the characters
    QTest::sendKeyEvent(QTest::Press, target, key, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, key, QString(c), Qt::NoModifier);
}

const double StartValues[] = {0, 1, -1, 1234.5678, -0.004, 99999999.99, 1e17, -1e17, 0.5};

void typeInto(fuzz::Random &random)
{
    Box &b = box();
    TNumEdit *edit = b.edit;
    const QLocale locale = random.chance(70) ? QLocale(QLocale::Portuguese, QLocale::Brazil) : QLocale::c();
    edit->setLocale(locale); // the box reads its own locale
    const QChar separator = locale.decimalPoint().at(0);
    b.other->setFocus(Qt::TabFocusReason);
    edit->setMinValue(0);
    edit->setMaxValue(0);
    edit->setFixedWidth(random.chance(80) ? random.between(40, 200) : random.between(200, 1500));
    const int decimals = random.chance(95) ? random.between(0, 6) : random.between(0, 255);
    edit->setDecimals(decimals);
    edit->setValue(StartValues[random.below(std::size(StartValues))]);
    if (random.chance(20)) { // a range that the exits check
        edit->setMinValue(-double(random.below(1000)));
        edit->setMaxValue(double(random.below(100000)));
    }
    edit->setFocus(Qt::TabFocusReason);
    if (random.chance(30))
        edit->setCursorPosition(random.between(0, int(edit->text().size())));

    const QString typed = generator().text(random).left(random.chance(95) ? 60 : 600);
    for (const QChar c : typed)
        press(edit, c, b);

    const QString text = edit->text();
    const auto fault = [&](const QString &what) {
        return QStringLiteral("%1: the box holds \"%2\" after typing \"%3\" (%4 decimals, separator '%5')")
            .arg(what, fuzz::printable(text), fuzz::printable(typed)).arg(decimals).arg(separator);
    };
    const double value = edit->value();
    fuzz::check(std::isfinite(value), fault(QStringLiteral("a value that is not finite")));
    fuzz::check(value == edit->textToValue(text), fault(QStringLiteral("a value that is not its text's")));
    fuzz::check(!edit->formattedText().isEmpty(), fault(QStringLiteral("nothing shown without the focus")));
    // Leaving the box and entering it again keeps the value (the range check permitting).
    b.other->setFocus(Qt::TabFocusReason);
    b.edit->setFocus(Qt::TabFocusReason);
    fuzz::check(edit->value() == value, fault(QStringLiteral("leaving and entering made it %1 (\"%2\")").arg(edit->value()).arg(edit->text())));
    qsizetype separators = 0;
    for (const QChar c : text) {
        fuzz::check((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == separator || c == QLatin1Char('-'), fault(QStringLiteral("a character that is no part of a number")));
        separators += c == separator ? 1 : 0;
    }
    fuzz::check(separators <= (decimals > 0 ? 1 : 0), fault(QStringLiteral("too many decimal separators")));
    if (separators)
        fuzz::check(text.size() - text.indexOf(separator) - 1 <= decimals, fault(QStringLiteral("more decimals than the box keeps")));
}

// Any text given to the box (a program's setText, a paste): its value is finite and
// what it shows without the focus is a number.
void anyText(fuzz::Random &random)
{
    Box &b = box();
    b.edit->setLocale(random.chance(70) ? QLocale(QLocale::Portuguese, QLocale::Brazil) : QLocale::c());
    b.edit->setDecimals(random.between(0, 6));
    const QString text = generator().text(random);
    b.edit->setText(text);
    const double value = b.edit->value();
    fuzz::check(std::isfinite(value), QStringLiteral("\"%1\" reads as %2").arg(fuzz::printable(text)).arg(value));
    const QString shown = b.edit->formattedText();
    fuzz::check(!shown.isEmpty(), QStringLiteral("\"%1\" shows nothing").arg(fuzz::printable(text)));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TNumEdit::setBeepHook([] {}); // refused keys are many; no sound
    fuzz::dropQtWarnings();
    Box made;
    makeBox(made);
    return fuzz::runInputs("fuzz_numedit", argc, argv, 2000, [](fuzz::Random &random) {
        if (random.chance(80))
            typeInto(random);
        else
            anyText(random);
    });
}
