#include "forms/tcf_global_form7.h"

#include "ui_tcf_global_form7.h"

#include "forms/datagrid.h"
#include "forms/screenfont.h"
#include "controls/windowlanguage.h"
#include "data/productlanguage.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>

namespace forms {

namespace {

constexpr char16_t CarriageReturn = 13;

// The character a key press types, as the window's key preview sees it: Enter (main
// or keypad) is a carriage return; Ctrl+Enter and Alt+Enter type none.
QChar typedCharacter(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ? QChar() : QChar(CarriageReturn);
    const QString text = event->text();
    return text.size() == 1 ? text.at(0) : QChar();
}

// A control whose value the wheel would change while another control has the focus.
bool turnsWithoutFocus(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->hasFocus())
        return false;
    return qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget);
}

void paintWhite(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

TCF_Global_Form7::TCF_Global_Form7(QWidget *parent)
    : QDialog(parent)
    , frameUi(std::make_unique<Ui::TCF_Global_Form7>())
{
    ScreenFont::install();
    frameUi->setupUi(this);
    // The product's language whatever the host's: every window of ours sets its own.
    controls::setWindowLanguage(this, data::productLocale());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    for (QWidget *panel : {static_cast<QWidget *>(frameUi->Panel_ToolBar), static_cast<QWidget *>(frameUi->Panel_TopToolBar),
                           static_cast<QWidget *>(frameUi->ToolBar1), static_cast<QWidget *>(frameUi->Panel_Separator_1)})
        paintWhite(panel);
    // The window sees every key of its own controls before they do, and nothing of any
    // other window (a host's windows beside it included): the filter sits on the window and
    // on each control, those that derived screens add later too (tst_globalform
    // hostWindowKeysPassUntouched).
    watchKeysOf(this);
}

TCF_Global_Form7::~TCF_Global_Form7() = default;

void TCF_Global_Form7::addToolBarWidget(QWidget *widget)
{
    auto *layout = frameUi->ToolBar1Layout;
    layout->insertWidget(layout->count() - 1, widget); // before the closing spacer
}

void TCF_Global_Form7::FormKeyPress(QChar &Key)
{
    if (Key.unicode() != CarriageReturn)
        return;
    if (auto *grid = qobject_cast<DataGrid *>(focusWidget())) {
        // In a grid, Enter walks the columns and still reaches the grid.
        grid->setSelectedIndex(grid->selectedIndex() < grid->fieldCount() - 1 ? grid->selectedIndex() + 1 : 0);
        return;
    }
    Key = QChar();
    // Enter is a move by keyboard like Tab, so the control it reaches shows its focus
    // frame as after a Tab (tst_globalform enterShowsTheFocusFrame).
    setAttribute(Qt::WA_KeyboardFocusChange);
    focusNextChild(); // in tab order, wrapping; without a focused control, the first
}

void TCF_Global_Form7::watchKeysOf(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool TCF_Global_Form7::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        // A control added to the window or to one of its controls; at this point it may
        // still be under construction, so its own children come with their own events.
        QObject *added = static_cast<QChildEvent *>(event)->child();
        if (added->isWidgetType())
            watchKeysOf(static_cast<QWidget *>(added));
        return false;
    }
    if (event->type() == QEvent::Wheel && turnsWithoutFocus(watched)) {
        // A wheel turned over the window to scroll leaves a list or a spin box as it is;
        // it changes the one being worked on only (tst_globalform wheelNeedsTheFocus).
        event->ignore();
        return true;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != this)
        return false;
    // Only the first delivery: an ignored key travels on to the parents.
    QWidget *focused = QApplication::focusWidget();
    if (widget != (focused && focused->window() == this ? focused : static_cast<QWidget *>(this)))
        return false;
    QChar key = typedCharacter(static_cast<QKeyEvent *>(event));
    if (key.isNull())
        return false;
    FormKeyPress(key);
    return key.isNull();
}

void TCF_Global_Form7::keyPressEvent(QKeyEvent *event)
{
    // Escape is an ordinary key here; a screen closes through its own commands.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TCF_Global_Form7::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int widthPx = width();
    frameUi->Panel_ToolBar->setGeometry(0, 0, widthPx, frameUi->Panel_ToolBar->height());
    for (QWidget *child : {static_cast<QWidget *>(frameUi->Panel_TopToolBar), static_cast<QWidget *>(frameUi->ToolBar1),
                           static_cast<QWidget *>(frameUi->Bevel_Panel)})
        child->setGeometry(0, child->y(), widthPx, child->height());
}

void TCF_Global_Form7::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        // A fixed size, as the screen's design gives it, centred on the screen.
        m_placed = true;
        setFixedSize(size());
        if (QScreen *screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            // A window of the same screen already there (a second report opened without
            // closing the first) leaves this one down and to the right of it, as window
            // systems cascade, so neither hides the other (tst_globalform
            // secondWindowCascades).
            const int stepPx = qMax(16, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
            for (bool moved = true; moved;) {
                moved = false;
                for (QWidget *other : QApplication::topLevelWidgets()) {
                    if (other != this && other->isVisible() && other->metaObject() == metaObject() && other->pos() == frame.topLeft()) {
                        frame.translate(stepPx, stepPx);
                        moved = true;
                    }
                }
            }
            move(frame.topLeft());
        }
    }
    // The suite's forms are worked through with the keyboard: the control that has the
    // focus when the window opens shows its focus frame at once, as it would after a
    // Tab (tst_globalform focusFrameShownWhenTheWindowOpens).
    setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::showEvent(event);
}

} // namespace forms
