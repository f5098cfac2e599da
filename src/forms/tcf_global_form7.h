#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TCF_Global_Form7;
}

namespace forms {

// The frame of the suite's screens: a fixed-size window centred on the screen with a
// white toolbar strip across the top, and the keyboard convention that Enter moves
// to the next field. Derived screens put their buttons into ToolBar1 (addToolBarWidget)
// and their controls below the strip, at positions of the window's client area.
//
// Handlers of this frame and of the report dialog base are connected explicitly by
// their own names, never through on_<object>_<signal> slots: a derived screen's own
// setupUi() binds its slots by name over the whole window, and would bind a base's
// on_ slots a second time.
class TCF_Global_Form7 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(TCF_Global_Form7)

public:
    explicit TCF_Global_Form7(QWidget *parent = nullptr);
    ~TCF_Global_Form7() override;

public Q_SLOTS:
    // Every character typed while the window or one of its controls has the focus,
    // before the control sees it. Sets Key to null when no control is to receive it.
    void FormKeyPress(QChar &Key);

protected:
    // Puts a widget into ToolBar1, after what derived layers put there before.
    void addToolBarWidget(QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    std::unique_ptr<Ui::TCF_Global_Form7> const frameUi;

private:
    // Puts the key preview on a widget and everything inside it.
    void watchKeysOf(QWidget *widget);

    bool m_placed = false;
};

} // namespace forms
