#include "data/productlanguage.h"
#include "startup/portuguesetexts.h"
#include "forms/datagrid.h"
#include "forms/dateedit.h"
#include "forms/screenfont.h"
#include "forms/tcf_global_form7.h"
#include "support/focusframe.h"
#include "support/patience.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

using forms::DataGrid;
using forms::TCF_Global_Form7;

namespace {

// A screen of the suite: an edit, a multi-line edit, a grid and a last edit, in tab order.
class SampleScreen : public TCF_Global_Form7
{
public:
    SampleScreen()
    {
        setWindowTitle(QStringLiteral("Tela de exemplo"));
        resize(420, 260);
        auto *first = new QLineEdit(this);
        first->setObjectName(QStringLiteral("Edit_Primeiro"));
        first->setGeometry(10, 50, 120, 22);
        auto *notes = new QPlainTextEdit(this);
        notes->setObjectName(QStringLiteral("Memo_Notas"));
        notes->setGeometry(10, 80, 200, 60);
        auto *grid = new DataGrid(this);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->setGeometry(220, 50, 190, 120);
        model.setColumnCount(3);
        model.setRowCount(2);
        grid->setModel(&model);
        auto *last = new QLineEdit(this);
        last->setObjectName(QStringLiteral("Edit_Ultimo"));
        last->setGeometry(10, 180, 120, 22);
    }

    QStandardItemModel model;
};

// The sample screen, noting every key press of another window that reaches its key
// preview: inside a host, none may.
class KeyWatchingScreen : public SampleScreen
{
public:
    QStringList foreignKeys;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() != this)
            foreignKeys << watched->objectName();
        return SampleScreen::eventFilter(watched, event);
    }
};

// A parameter screen as the report dialogs have them: a list, a date and two choices.
class ChoiceScreen : public TCF_Global_Form7
{
public:
    ChoiceScreen()
    {
        resize(360, 160);
        auto *list = new QComboBox(this);
        list->setObjectName(QStringLiteral("Combo_Linha"));
        list->addItems({QStringLiteral("Linha 1"), QStringLiteral("Linha 2")});
        list->setGeometry(110, 50, 200, 21);
        auto *date = new forms::DateEdit(this);
        date->setObjectName(QStringLiteral("Date_Abate"));
        date->setDate(QDate(2026, 12, 15));
        date->setGeometry(110, 76, 140, 21);
        auto *first = new QRadioButton(QStringLiteral("Por Faixa"), this);
        first->setObjectName(QStringLiteral("Radio_Faixa"));
        first->setGeometry(110, 102, 81, 17);
        first->setChecked(true);
        auto *second = new QRadioButton(QStringLiteral("Toda Numeração"), this);
        second->setObjectName(QStringLiteral("Radio_Numeracao"));
        second->setGeometry(190, 102, 121, 17);
    }
};

} // namespace

class TestGlobalForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<startup::PortugueseTexts> m_portuguese;
    std::unique_ptr<SampleScreen> m_screen;

    QWidget *child(const QString &name) { return m_screen->findChild<QWidget *>(name); }

private Q_SLOTS:
    // The screens' messages are checked as the programs give them, in the product's language.
    void initTestCase()
    {
        m_portuguese = std::make_unique<startup::PortugueseTexts>();
        QVERIFY(m_portuguese->ownTextsTranslated());
    }

    void init()
    {
        m_screen = std::make_unique<SampleScreen>();
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get(), testsupport::EventWaitMs));
    }

    void cleanup() { m_screen.reset(); }

    void frame()
    {
        TCF_Global_Form7 form;
        QCOMPARE(form.objectName(), QStringLiteral("CF_Global_Form7"));
        QCOMPARE(form.windowTitle(), QStringLiteral("<Inserir um Título>"));
        QCOMPARE(form.size(), QSize(615, 335));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form, testsupport::EventWaitMs));
        auto *strip = form.findChild<QWidget *>(QStringLiteral("Panel_ToolBar"));
        QVERIFY(strip);
        QCOMPARE(strip->geometry(), QRect(0, 0, 615, 37));
        QCOMPARE(strip->palette().color(QPalette::Window), QColor(Qt::white));
        for (const char *name : {"Bevel_Panel", "Panel_TopToolBar", "ToolBar1", "Template_Separator1", "Panel_Separator_1"})
            QVERIFY2(form.findChild<QWidget *>(QLatin1String(name)), name);
        QCOMPARE(form.minimumSize(), form.maximumSize()); // not resizable
    }

    void enterMovesToNextControl_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");

        QTest::newRow("edit-to-multi-line-edit") << "Edit_Primeiro" << int(Qt::Key_Return) << "Memo_Notas";
        QTest::newRow("keypad-enter-too") << "Edit_Primeiro" << int(Qt::Key_Enter) << "Memo_Notas";
        QTest::newRow("multi-line-edit-gets-no-line-break") << "Memo_Notas" << int(Qt::Key_Return) << "DBGrid1";
        QTest::newRow("last-control-wraps-to-first") << "Edit_Ultimo" << int(Qt::Key_Return) << "Edit_Primeiro";
    }

    void enterMovesToNextControl()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);

        auto *edit = qobject_cast<QLineEdit *>(child(QStringLiteral("Edit_Primeiro")));
        auto *notes = qobject_cast<QPlainTextEdit *>(child(QStringLiteral("Memo_Notas")));
        edit->setText(QStringLiteral("abc"));
        notes->setPlainText(QStringLiteral("linha"));
        notes->moveCursor(QTextCursor::End);
        QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);

        child(from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(child(from), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), child(to));
        QCOMPARE(notes->toPlainText(), QStringLiteral("linha"));
        QCOMPARE(returnPressed.count(), 0); // the edit never saw the Enter
    }

    void enterWithoutFocusedControlGoesToFirst()
    {
        QWidget *focused = QApplication::focusWidget();
        if (focused)
            focused->clearFocus();
        QVERIFY(!m_screen->focusWidget() || !m_screen->focusWidget()->hasFocus());
        QTest::keyClick(m_screen.get(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child(QStringLiteral("Edit_Primeiro")));
    }

    // A host's window beside the screen: its keys pass by the screen's key preview
    // untouched (Enter reaches its edit and its multi-line edit as it is), while Enter in
    // the screen still moves on, also in controls the screen gained after it was shown.
    void hostWindowKeysPassUntouched()
    {
        auto screen = std::make_unique<KeyWatchingScreen>();
        KeyWatchingScreen *form = screen.get();
        m_screen = std::move(screen);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form, testsupport::EventWaitMs));
        auto *panel = new QWidget(form);
        panel->setGeometry(220, 180, 190, 30);
        auto *late = new QLineEdit(panel); // inside a control that came after the window was shown
        late->setObjectName(QStringLiteral("Edit_Tardio"));
        late->setGeometry(0, 0, 120, 22);
        panel->show();

        QWidget host;
        host.setObjectName(QStringLiteral("HostWindow"));
        host.setGeometry(40, 40, 300, 160);
        auto *hostEdit = new QLineEdit(&host);
        hostEdit->setObjectName(QStringLiteral("HostEdit"));
        hostEdit->setGeometry(10, 10, 200, 22);
        auto *hostNotes = new QPlainTextEdit(&host);
        hostNotes->setObjectName(QStringLiteral("HostNotes"));
        hostNotes->setGeometry(10, 40, 200, 80);
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host, testsupport::EventWaitMs));

        QSignalSpy hostReturn(hostEdit, &QLineEdit::returnPressed);
        hostEdit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(hostEdit, QStringLiteral("ab"));
        QTest::keyClick(hostEdit, Qt::Key_Return);
        QCOMPARE(hostReturn.count(), 1);
        QCOMPARE(hostEdit->text(), QStringLiteral("ab"));
        QCOMPARE(QApplication::focusWidget(), hostEdit);
        hostNotes->setFocus(Qt::TabFocusReason);
        QTest::keyClick(hostNotes, Qt::Key_A);
        QTest::keyClick(hostNotes, Qt::Key_Return);
        QTest::keyClick(hostNotes, Qt::Key_B);
        QCOMPARE(hostNotes->toPlainText(), QStringLiteral("a\nb"));
        QCOMPARE(QApplication::focusWidget(), hostNotes);
        QVERIFY2(form->foreignKeys.isEmpty(), qPrintable(form->foreignKeys.join(QLatin1Char(' '))));

        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form, testsupport::EventWaitMs));
        QWidget *first = child(QStringLiteral("Edit_Primeiro"));
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child(QStringLiteral("Memo_Notas")));
        QWidget *last = child(QStringLiteral("Edit_Ultimo"));
        last->setFocus(Qt::TabFocusReason);
        QTest::keyClick(last, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), late);
        QSignalSpy lateReturn(late, &QLineEdit::returnPressed);
        QTest::keyClick(late, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child(QStringLiteral("Edit_Primeiro")));
        QCOMPARE(lateReturn.count(), 0); // the late control never saw the Enter
        QVERIFY2(form->foreignKeys.isEmpty(), qPrintable(form->foreignKeys.join(QLatin1Char(' '))));
    }

    void enterInGridWalksColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("expected");
        QTest::newRow("first-to-second") << 0 << 1;
        QTest::newRow("middle-to-last") << 1 << 2;
        QTest::newRow("last-wraps-to-first") << 2 << 0;
    }

    void enterInGridWalksColumns()
    {
        QFETCH(int, column);
        QFETCH(int, expected);
        auto *grid = qobject_cast<DataGrid *>(child(QStringLiteral("DBGrid1")));
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(m_screen->model.index(1, column));
        QSignalSpy activated(grid, &QAbstractItemView::activated);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->selectedIndex(), expected);
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(activated.count(), 1); // the grid received the Enter as well
    }

    void otherKeysAreLeftAlone()
    {
        auto *notes = qobject_cast<QPlainTextEdit *>(child(QStringLiteral("Memo_Notas")));
        notes->setFocus(Qt::TabFocusReason);
        notes->clear();
        QTest::keyClick(notes, Qt::Key_Tab);
        QTest::keyClick(notes, Qt::Key_A);
        QCOMPARE(notes->toPlainText(), QStringLiteral("\ta"));
        QCOMPARE(QApplication::focusWidget(), notes);
        QTest::keyClick(notes, Qt::Key_Escape);
        QVERIFY(m_screen->isVisible()); // Escape does not close a screen
        QTest::keyClick(notes, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), notes);
    }

    // The screens' design font, "MS Sans Serif" 8 pt, is drawn with a face of close
    // widths: the design's auto-sized captions (75, 69 and 60 px at 96 dpi) come out
    // within a few pixels, where the font matcher's own choice was 12 to 20% wider.
    void designFontKeepsTheCaptionWidths_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("designPx");
        QTest::newRow("linha-producao") << "Linha Produção" << 75;
        QTest::newRow("data-do-abate") << "Data do Abate" << 69;
        QTest::newRow("imprimir-gta") << "Imprimir GTA" << 60;
    }

    void designFontKeepsTheCaptionWidths()
    {
        QFETCH(QString, caption);
        QFETCH(int, designPx);
        TCF_Global_Form7 form; // installs the substitute
        QCOMPARE(forms::ScreenFont::renderingFamily(), QStringLiteral("Liberation Sans"));
        QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
        if (form.logicalDpiY() != 96)
            QSKIP("the design's widths are pixels at 96 dpi");
        const int widthPx = QFontMetrics(form.font()).horizontalAdvance(caption);
        QVERIFY2(qAbs(widthPx - designPx) <= designPx * 7 / 100, qPrintable(QStringLiteral("%1 px").arg(widthPx)));
    }

    // The control that has the focus shows its frame at once when the window opens, as
    // it would after a Tab.
    void focusFrameShownWhenTheWindowOpens()
    {
        ChoiceScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, testsupport::EventWaitMs));
        QWidget *list = screen.findChild<QWidget *>(QStringLiteral("Combo_Linha"));
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(screen.testAttribute(Qt::WA_KeyboardFocusChange));
        QStyleOption option;
        option.initFrom(list);
        QVERIFY(option.state.testFlags(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange));
        QVERIFY(testsupport::drawsFocusFrame(list));
    }

    // Enter moves the focus as Tab does, frame included, also in a window that has not
    // shown keyboard focus yet (the user clicked into it).
    void enterShowsTheFocusFrame_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("styleDrawsFrame"); // the style draws a frame that Tab would show

        QTest::newRow("list-to-date") << "Combo_Linha" << "Date_Abate" << false; // marked as focused either way
        QTest::newRow("date-to-checked-choice") << "Date_Abate" << "Radio_Faixa" << true;
        QTest::newRow("last-wraps-to-list") << "Radio_Numeracao" << "Combo_Linha" << true;
    }

    void enterShowsTheFocusFrame()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, styleDrawsFrame);
        ChoiceScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, testsupport::EventWaitMs));
        screen.findChild<QWidget *>(from)->setFocus(Qt::MouseFocusReason);
        screen.setAttribute(Qt::WA_KeyboardFocusChange, false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QWidget *target = screen.findChild<QWidget *>(to);
        QCOMPARE(QApplication::focusWidget()->window(), &screen);
        QVERIFY(target == QApplication::focusWidget() || target->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(screen.testAttribute(Qt::WA_KeyboardFocusChange));
        QStyleOption option;
        option.initFrom(target);
        QVERIFY(option.state.testFlags(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange));
        if (styleDrawsFrame)
            QVERIFY(testsupport::drawsFocusFrame(target));
    }

    // One Tab leaves a date edit, one Shift+Tab comes back; its day, month and year are
    // reached with the arrow keys and by typing.
    void typedDate_data();
    void typedDate();
    void dateEditKeepsItsOtherWays();

    // In a host whose default locale is another, a screen and the windows it opens (the
    // date field's calendar, a window of its own) keep the product's locale.
    void windowsKeepTheProductLocaleInAnotherHost()
    {
        const QLocale product = data::productLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(product); });
        ChoiceScreen screen;
        QCOMPARE(screen.locale(), product);
        auto *date = screen.findChild<forms::DateEdit *>(QStringLiteral("Date_Abate"));
        QVERIFY(date);
        QCalendarWidget *calendar = date->calendarWidget();
        QVERIFY(calendar->isWindow());
        QCOMPARE(calendar->locale(), product);
        calendar->setSelectedDate(QDate(2026, 12, 15));
        auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), QStringLiteral("dezembro"));
    }

    // A second window of the same screen opens down and to the right of the first.
    void secondWindowCascades()
    {
        ChoiceScreen first;
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first, testsupport::EventWaitMs));
        ChoiceScreen second;
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second, testsupport::EventWaitMs));
        const QPoint step = second.pos() - first.pos();
        QVERIFY2(step.x() > 0 && step.y() > 0, qPrintable(QStringLiteral("%1,%2").arg(step.x()).arg(step.y())));
        ChoiceScreen third;
        third.show();
        QVERIFY(QTest::qWaitForWindowExposed(&third, testsupport::EventWaitMs));
        QCOMPARE(third.pos() - second.pos(), step);
    }

    void dateEditTakesOneTab()
    {
        ChoiceScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, testsupport::EventWaitMs));
        auto *date = screen.findChild<forms::DateEdit *>(QStringLiteral("Date_Abate"));
        QWidget *list = screen.findChild<QWidget *>(QStringLiteral("Combo_Linha"));
        QWidget *choice = screen.findChild<QWidget *>(QStringLiteral("Radio_Faixa"));
        QTest::keyClick(list, Qt::Key_Tab);
        QVERIFY(date->hasFocus());
        QCOMPARE(date->selectedText(), QStringLiteral("15/12/2026")); // what is typed next is a new date
        QTest::keyClick(date, Qt::Key_Tab);
        QVERIFY(choice->hasFocus());
        QTest::keyClick(choice, Qt::Key_Backtab);
        QVERIFY(date->hasFocus());
        QTest::keyClick(date, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(list->hasFocus());

        // Into the field again: typing fills day, month and year in turn, and the arrows
        // walk the digits over the "/".
        QTest::keyClick(list, Qt::Key_Tab);
        QVERIFY(date->hasFocus());
        QTest::keyClicks(date, QStringLiteral("03022025"));
        QCOMPARE(date->date(), QDate(2025, 2, 3));
        QTest::keyClick(date, Qt::Key_Home);
        QCOMPARE(date->cursorPosition(), 0);
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(date, Qt::Key_Right);
        QCOMPARE(date->cursorPosition(), 3); // on the month's first digit
        QVERIFY(date->hasFocus());
    }

    // The wheel changes a list or the date only in the control that has the focus.
    void wheelNeedsTheFocus()
    {
        ChoiceScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, testsupport::EventWaitMs));
        auto *date = screen.findChild<forms::DateEdit *>(QStringLiteral("Date_Abate"));
        auto *list = screen.findChild<QComboBox *>(QStringLiteral("Combo_Linha"));
        QWidget *choice = screen.findChild<QWidget *>(QStringLiteral("Radio_Faixa"));
        const auto turnWheel = [](QWidget *widget, int steps) {
            const QPointF at(widget->width() / 4.0, widget->height() / 2.0);
            QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, steps * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(widget, &wheel);
        };
        choice->setFocus();
        turnWheel(list, -1);
        turnWheel(date, 1);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(date->date(), QDate(2026, 12, 15));

        list->setFocus();
        turnWheel(list, -1);
        QCOMPARE(list->currentIndex(), 1);
        date->setFocus();
        date->setCursorPosition(0); // on the day
        turnWheel(date, 1);
        QCOMPARE(date->date(), QDate(2026, 12, 16));
    }
};

namespace {

// How the focus comes into the date field before a date is typed.
enum class EntryStart { Tab, Backtab, Enter, SelectAll };

} // namespace

Q_DECLARE_METATYPE(EntryStart)

// Typing a date into the date field, from every way into it: the digits typed are the
// date, with or without the "/"; a text that is no date is refused, never mended into
// another date, and keeps the focus in the field.
void TestGlobalForm::typedDate_data()
{
    QTest::addColumn<EntryStart>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected"); // invalid: refused
    QTest::addColumn<QString>("shownWhenRefused");

    const struct
    {
        const char *name;
        EntryStart start;
    } starts[] = {{"tab", EntryStart::Tab},
                  {"shift-tab", EntryStart::Backtab},
                  {"enter", EntryStart::Enter},
                  {"ctrl-a", EntryStart::SelectAll}};
    const struct
    {
        const char *name;
        const char *typed;
        QDate expected;
        const char *shownWhenRefused;
    } entries[] = {{"with-slashes", "05/11/2025", QDate(2025, 11, 5), ""},
                   {"digits-only", "05112025", QDate(2025, 11, 5), ""},
                   {"slash-after-one-digit", "5/1/2025", QDate(2025, 1, 5), ""},
                   {"leap-day", "29/02/2024", QDate(2024, 2, 29), ""},
                   {"letters-ignored", "05a11b2025", QDate(2025, 11, 5), ""},
                   {"day-and-month-out-of-range", "32/13/2026", QDate(), "32/13/2026"},
                   {"no-leap-day", "29022025", QDate(), "29/02/2025"},
                   {"unfinished", "05/11/20", QDate(), "05/11/20__"},
                   {"unfinished-day", "1", QDate(), "1_/__/____"}};
    for (const auto &start : starts)
        for (const auto &entry : entries)
            QTest::addRow("%s/%s", start.name, entry.name) << start.start << QString::fromLatin1(entry.typed) << entry.expected << QString::fromLatin1(entry.shownWhenRefused);
}

void TestGlobalForm::typedDate()
{
    QFETCH(EntryStart, start);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    QFETCH(QString, shownWhenRefused);

    ChoiceScreen screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen, testsupport::EventWaitMs));
    auto *date = screen.findChild<forms::DateEdit *>(QStringLiteral("Date_Abate"));
    QWidget *list = screen.findChild<QWidget *>(QStringLiteral("Combo_Linha"));
    QWidget *choice = screen.findChild<QWidget *>(QStringLiteral("Radio_Faixa"));
    const QDate shown = date->date();
    QSignalSpy messages(date, &forms::DateEdit::entryMessageChanged);

    switch (start) {
    case EntryStart::Tab:
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Tab);
        break;
    case EntryStart::Backtab:
        choice->setFocus();
        QTest::keyClick(choice, Qt::Key_Tab, Qt::ShiftModifier);
        break;
    case EntryStart::Enter:
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        break;
    case EntryStart::SelectAll:
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        break;
    }
    QVERIFY(date->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QVERIFY(date->hasFocus()); // a "/" never leaves the field

    if (expected.isValid()) {
        QCOMPARE(date->date(), expected);
        QCOMPARE(date->displayText(), expected.toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(date->entryMessage().isEmpty());
        QVERIFY(date->acceptEntry());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!date->hasFocus());
        QCOMPARE(date->date(), expected);
        return;
    }

    // Refused: the date stays the one shown before, the text the one typed, and neither
    // Tab nor Enter nor a click elsewhere takes the focus away.
    QCOMPARE(date->date(), shown);
    QCOMPARE(date->displayText(), shownWhenRefused);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(date->hasFocus());
    QVERIFY(date->entryMessage().startsWith(QStringLiteral("Data ")));
    QVERIFY(date->entryMessage().contains(date->displayText()));
    QCOMPARE(messages.last().at(0).toString(), date->entryMessage());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    R01_TRY_VERIFY(date->hasFocus());
    QTest::mouseClick(choice, Qt::LeftButton);
    R01_TRY_VERIFY(date->hasFocus());
    QCOMPARE(date->date(), shown);
    QCOMPARE(date->displayText(), shownWhenRefused);
    QVERIFY(!date->acceptEntry());

    // Mended by typing the date again: it is taken and the line goes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01/02/2026"));
    QCOMPARE(date->date(), QDate(2026, 2, 1));
    QVERIFY(date->entryMessage().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(choice->hasFocus());
}

// Backspace and Delete blank the digit before and under the cursor, the arrows step the
// part under the cursor, Escape drops a text that is no date and the calendar's day is
// taken as it is picked.
void TestGlobalForm::dateEditKeepsItsOtherWays()
{
    ChoiceScreen screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen, testsupport::EventWaitMs));
    auto *date = screen.findChild<forms::DateEdit *>(QStringLiteral("Date_Abate"));
    QWidget *list = screen.findChild<QWidget *>(QStringLiteral("Combo_Linha"));
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(date->hasFocus());

    QTest::keyClicks(date, QStringLiteral("3113"));
    QTest::keyClick(date, Qt::Key_Backspace);
    QTest::keyClick(date, Qt::Key_Backspace);
    QCOMPARE(date->displayText(), QStringLiteral("31/__/____"));
    QTest::keyClicks(date, QStringLiteral("122026"));
    QCOMPARE(date->date(), QDate(2026, 12, 31));
    QTest::keyClick(date, Qt::Key_Home);
    QTest::keyClick(date, Qt::Key_Delete);
    QCOMPARE(date->displayText(), QStringLiteral("_1/12/2026"));
    QCOMPARE(date->date(), QDate(2026, 12, 31)); // not a date yet
    QTest::keyClick(date, Qt::Key_2);
    QCOMPARE(date->date(), QDate(2026, 12, 21));

    // Up and Down step the part under the cursor.
    QTest::keyClick(date, Qt::Key_Home);
    QTest::keyClick(date, Qt::Key_Down);
    QCOMPARE(date->date(), QDate(2026, 12, 20));
    QTest::keyClick(date, Qt::Key_End);
    QTest::keyClick(date, Qt::Key_Up);
    QCOMPARE(date->date(), QDate(2027, 12, 20));
    QVERIFY(date->entryMessage().isEmpty());
    QVERIFY(date->acceptEntry());

    // Escape drops a text that is no date.
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, QStringLiteral("0707"));
    QVERIFY(!date->acceptEntry());
    QTest::keyClick(date, Qt::Key_Escape);
    QCOMPARE(date->displayText(), QStringLiteral("20/12/2027"));
    QVERIFY(date->acceptEntry());

    // A refused text, then a day picked in the calendar.
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, QStringLiteral("31022026"));
    QVERIFY(!date->entryMessage().isEmpty());
    QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(date->calendarWidget()->isVisible());
    date->calendarWidget()->setSelectedDate(QDate(2026, 2, 20));
    Q_EMIT date->calendarWidget()->clicked(QDate(2026, 2, 20));
    QVERIFY(!date->calendarWidget()->isVisible());
    QCOMPARE(date->date(), QDate(2026, 2, 20));
    QCOMPARE(date->displayText(), QStringLiteral("20/02/2026"));
    QVERIFY(date->entryMessage().isEmpty());
    QVERIFY(date->acceptEntry());

    const QString folder = QDir(qEnvironmentVariable("R01_BUILD_DIR", QDir::currentPath())).filePath(QStringLiteral("screenshots"));
    QVERIFY(QDir().mkpath(folder));
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, QStringLiteral("3213"));
    QVERIFY(screen.grab().save(QDir(folder).filePath(QStringLiteral("date-entry-unfinished.png"))));
}

QTEST_MAIN(TestGlobalForm)
#include "tst_globalform.moc"
