#pragma once

#include "forms/previewexports.h"
#include "forms/tcf_global_form7.h"

#include <memory>

class QAbstractButton;
class QPrintDialog;
class QPrinter;

namespace engine {
class PageSource;
}

namespace Ui {
class TCF_Print_Form7;
}

namespace forms {

// The base of the suite's report dialogs: a toolbar with preview ("&Visualiza"),
// print ("&Imprime") and close ("&Sair"), a popup menu with the same commands, a print
// set-up dialog, Preview() and Print(), and a guard around the preview and print buttons.
//
// A derived dialog supplies its run by overriding B_VisualizaClick and B_ImprimeClick
// (calling the base's first). Both are called by the guard with the pressed button as
// Sender: every date field has committed a date (a text that is no date refuses the
// run with the field's message, the focus in the field), the focus has left the
// parameter controls, and a press while a run is still in progress is refused silently. One handler may serve both buttons: override
// B_ImprimeClick to call B_VisualizaClick(Sender) and compare Sender with B_Visualiza()
// and B_Imprime().
// A derived dialog names its instance with setObjectName() (setupUi keeps a name
// already given). Do not bind on_B_Visualiza_clicked or on_B_Imprime_clicked slots: those run unguarded.
class TCF_Print_Form7 : public TCF_Global_Form7
{
    Q_OBJECT
    Q_DISABLE_COPY(TCF_Print_Form7)

public:
    explicit TCF_Print_Form7(QWidget *parent = nullptr);
    ~TCF_Print_Form7() override;

    // Shows Report in a new preview window owned by this dialog, modally, and releases
    // the window as soon as it closes. The window prints on this dialog's printer, under
    // this dialog's caption, and offers the exports the report has (none by default).
    // StatusNote, when given, stays in the preview's status line after the page count
    // (a run without rows says so there).
    void Preview(QObject *Sender, engine::PageSource &Report, const PreviewExports &Exports = {}, const QString &StatusNote = {});
    // Prints Report, composed to the end, after the print dialog on this dialog's
    // printer, under this dialog's caption. Returns false when the user cancels; throws
    // std::runtime_error with the text for the user when the printer or the file fails.
    bool Print(const engine::PageSource &Report);

    // The printer of the set-up dialog, of Print() and of the preview's print command.
    QPrinter &printer() const { return *m_printer; }
    QPrintDialog *PrintDialog1(); // created on first use

public Q_SLOTS:
    void B_SairClick();
    // No control of this base is bound to the next two; they stay for derived dialogs,
    // whose layouts may bind a close or a printer set-up button to them by name.
    void ToolButton6Click();
    void B_ConfiguraClick();
    void Visualiza1Click();
    void Imprime1Click();
    void Sair1Click();

protected Q_SLOTS:
    virtual void B_VisualizaClick(QObject *Sender);
    virtual void B_ImprimeClick(QObject *Sender);

protected:
    // The run buttons, which a handler serving both tells apart by its Sender.
    QAbstractButton *B_Visualiza() const;
    QAbstractButton *B_Imprime() const;

private Q_SLOTS:
    void B_VisualizaGuardClick();
    void B_ImprimeGuardClick();

private:
    using ClickHandler = void (TCF_Print_Form7::*)(QObject *);
    // Whether every parameter field holds what a run can read; the first that does not
    // says why and takes the focus.
    bool acceptEntries();
    void runGuarded(QAbstractButton *button, ClickHandler handler);

    std::unique_ptr<Ui::TCF_Print_Form7> const printUi;
    std::unique_ptr<QPrinter> const m_printer;
    QPrintDialog *m_printDialog = nullptr; // owned by the window once created
    bool BotaoClicado = false; // a guarded run is in progress
};

} // namespace forms
