#include "forms/tcf_print_form7.h"

#include "ui_tcf_print_form7.h"

#include "forms/dateedit.h"
#include "forms/errorbox.h"
#include "forms/navytext.h"
#include "printing/printcommand.h"
#include "printing/printfiledefaults.h"
#include "forms/reportviewer.h"
#include "forms/tcf_preview7.h"
#include "forms/messages.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <exception>

namespace forms {

TCF_Print_Form7::TCF_Print_Form7(QWidget *parent)
    : TCF_Global_Form7(parent)
    , printUi(std::make_unique<Ui::TCF_Print_Form7>())
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printUi->setupUi(this);
    setObjectName(QStringLiteral("CF_Print_Form7")); // setupUi keeps a name already given
    // The system menu and close only: no minimise, no maximise, a frame that does not resize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    if (auto *separator = findChild<QWidget *>(QStringLiteral("Template_Separator1")))
        separator->setAccessibleName(QString());

    setNavyText({printUi->B_Visualiza, printUi->B_Imprime, printUi->B_Sair}, {QPalette::ButtonText});

    addToolBarWidget(printUi->B_Visualiza);
    addToolBarWidget(printUi->B_Imprime);
    addToolBarWidget(printUi->Template_Separator2);
    addToolBarWidget(printUi->B_Sair);

    // The guard sits on both run buttons; the derived dialog's handlers run inside it.
    connect(printUi->B_Visualiza, &QAbstractButton::clicked, this, &TCF_Print_Form7::B_VisualizaGuardClick);
    connect(printUi->B_Imprime, &QAbstractButton::clicked, this, &TCF_Print_Form7::B_ImprimeGuardClick);
    connect(printUi->B_Sair, &QAbstractButton::clicked, this, &TCF_Print_Form7::B_SairClick);
    connect(printUi->Visualiza1, &QAction::triggered, this, &TCF_Print_Form7::Visualiza1Click);
    connect(printUi->Imprime1, &QAction::triggered, this, &TCF_Print_Form7::Imprime1Click);
    connect(printUi->Sair1, &QAction::triggered, this, &TCF_Print_Form7::Sair1Click);
}

TCF_Print_Form7::~TCF_Print_Form7() = default;

QPrintDialog *TCF_Print_Form7::PrintDialog1()
{
    if (!m_printDialog) {
        m_printDialog = new QPrintDialog(m_printer.get(), this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
        m_printDialog->setLocale(locale()); // a window would take the process's default
        m_printDialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return m_printDialog;
}

void TCF_Print_Form7::B_VisualizaClick(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TCF_Print_Form7::B_ImprimeClick(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TCF_Print_Form7::B_VisualizaGuardClick()
{
    runGuarded(printUi->B_Visualiza, &TCF_Print_Form7::B_VisualizaClick);
}

void TCF_Print_Form7::B_ImprimeGuardClick()
{
    runGuarded(printUi->B_Imprime, &TCF_Print_Form7::B_ImprimeClick);
}

bool TCF_Print_Form7::acceptEntries()
{
    // Each date field commits what was typed exactly as leaving it does. A text that is
    // no date stops the run: the field names why and keeps the focus, and no earlier
    // date is ever reported in its place (tst_r01dialog typedKeysGiveTheRunsDate).
    for (DateEdit *field : findChildren<DateEdit *>()) {
        if (field->isVisible() && field->isEnabled() && !field->acceptEntry())
            return false;
    }
    return true;
}

void TCF_Print_Form7::runGuarded(QAbstractButton *button, ClickHandler handler)
{
    // Every way of starting a run (a click, the accelerators, the popup menu) comes here.
    if (!acceptEntries())
        return;
    // The control being edited gives up the focus first, so its exit processing runs
    // before the run reads the parameters.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    if (BotaoClicado)
        return; // a run is in progress: refused without a message
    BotaoClicado = true;
    QPointer<TCF_Print_Form7> self(this);
    QString error;
    try {
        (this->*handler)(button);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = Messages::tr("Unknown error");
    }
    if (!self)
        return; // the handler closed and freed the dialog
    BotaoClicado = false;
    if (!error.isNull())
        showErrorBox(this, error);
}

void TCF_Print_Form7::B_SairClick()
{
    close();
}

void TCF_Print_Form7::ToolButton6Click()
{
    close();
}

void TCF_Print_Form7::B_ConfiguraClick()
{
    printing::PrintFileDefaults::apply(printer()); // before the dialog is first built on the printer
    PrintDialog1()->exec(); // printer set-up only; the choice stays in printer()
}

void TCF_Print_Form7::Visualiza1Click()
{
    printUi->B_Visualiza->click();
}

void TCF_Print_Form7::Imprime1Click()
{
    printUi->B_Imprime->click();
}

void TCF_Print_Form7::Sair1Click()
{
    printUi->B_Sair->click();
}

QAbstractButton *TCF_Print_Form7::B_Visualiza() const
{
    return printUi->B_Visualiza;
}

QAbstractButton *TCF_Print_Form7::B_Imprime() const
{
    return printUi->B_Imprime;
}

void TCF_Print_Form7::Preview(QObject *Sender, engine::PageSource &Report, const PreviewExports &Exports, const QString &StatusNote)
{
    Q_UNUSED(Sender);
    // The window goes as soon as Execute returns, also on error, before the report it
    // shows; a window the dialog's own end took with it is not freed twice.
    struct Release
    {
        QPointer<TCF_Preview7> window;
        ~Release() { delete window.data(); }
    } release{new TCF_Preview7(this)};
    printer().setDocName(windowTitle()); // a dialog's caption is its report's title
    release.window->viewer()->setPrinter(m_printer.get());
    release.window->setExports(Exports);
    release.window->setStatusNote(StatusNote);
    release.window->Execute(Report);
}

bool TCF_Print_Form7::Print(const engine::PageSource &Report)
{
    printer().setDocName(windowTitle()); // a dialog's caption is its report's title: it titles a PDF
    return printing::PrintCommand::exec(this, printer(), Report, 0);
}

} // namespace forms
