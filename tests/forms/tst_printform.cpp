/*
 * Tests the print-form dialog base class through a sample subclass: init builds and shows a fresh
 * dialog for each test, and cleanup destroys it. The tests check the layout and window flags,
 * which object arrives as Sender when a button or menu item runs a report, that a second run is
 * refused while one is in progress, the error shown when a run throws, closing, and how print and
 * preview share the dialog's printer. Modal dialogs opened by the code under test are found
 * through QApplication::activeModalWidget, inspected and dismissed from callbacks passed to
 * ScopedSingleShot. The subclass records each run's sender and events, and its `during` hook lets
 * a test add work inside a run.
 */
#include "controls/tnumedit.h"
#include "printing/printfiledefaults.h"
#include "forms/reportviewer.h"
#include "forms/tcf_preview7.h"
#include "forms/tcf_print_form7.h"
#include "numberedpages.h"
#include "support/scopedsingleshot.h"
#include "support/patience.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <stdexcept>

using controls::TNumEdit;
using forms::TCF_Print_Form7;

namespace {

// A report dialog as the suite builds them: one parameter field and one run handler
// for both buttons, told apart by Sender.
class SampleReportDialog : public TCF_Print_Form7
{
public:
    SampleReportDialog()
    {
        // The window title set here is the text the preview and print tests expect as the
        // printer's document name.
        setObjectName(QStringLiteral("F_RelatorioExemplo"));
        setWindowTitle(QStringLiteral("Relatório de exemplo"));
        resize(400, 160);
        field = new TNumEdit(this);
        field->setObjectName(QStringLiteral("NumEdit_Parametro"));
        field->setGeometry(100, 60, 80, 22);
        // Logging "exit" alongside the run markers lets a test see whether the field reported
        // leaving before the run began.
        connect(field, &TNumEdit::exited, this, [this] { events << QStringLiteral("exit"); });
    }

    // One entry per run that reaches the handler; tests count entries to count runs and compare an
    // entry with the pressed button.
    QList<QObject *> senders;
    // Ordered log of "exit" and run markers; a run started while the field still holds focus logs
    // a different marker.
    QStringList events;
    // Null unless a test sets it; tests use it to nest an event loop, throw, or open preview or
    // print, then reset it to nullptr so the next run only records.
    std::function<void(QObject *)> during; // what a run does besides recording
    TNumEdit *field = nullptr;

protected:
    // The base handler runs first, then the run is recorded, and the hook runs last, still inside
    // the handler, so anything it opens is nested in the run.
    void B_VisualizaClick(QObject *Sender) override
    {
        TCF_Print_Form7::B_VisualizaClick(Sender);
        senders << Sender;
        events << (field->hasFocus() ? QStringLiteral("run-with-focus-in-field") : QStringLiteral("run"));
        if (during)
            during(Sender);
    }

    // Print goes to the same recording handler, so both buttons share one log and only Sender
    // tells them apart.
    void B_ImprimeClick(QObject *Sender) override
    {
        B_VisualizaClick(Sender);
    }
};

// Returns null when no child named "ErrorBox" exists, which tests use to assert that no message
// was shown.
QMessageBox *errorBox(QWidget *window)
{
    return window->findChild<QMessageBox *>(QStringLiteral("ErrorBox"));
}

} // namespace

class TestPrintForm : public QObject
{
    Q_OBJECT

private:
    // Owned here so that resetting it in cleanup destroys the dialog and its children between
    // tests.
    std::unique_ptr<SampleReportDialog> m_dialog;

    // Both lookups go by object name and return null when nothing matches.
    QToolButton *button(const char *name) { return m_dialog->findChild<QToolButton *>(QLatin1String(name)); }
    QAction *item(const char *name) { return m_dialog->findChild<QAction *>(QLatin1String(name)); }

private Q_SLOTS:
    void init()
    {
        m_dialog = std::make_unique<SampleReportDialog>();
        m_dialog->show();
        // Clicks and key presses below need the window shown and active, so each test waits for
        // that first.
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get(), testsupport::EventWaitMs));
    }

    void cleanup() { m_dialog.reset(); }

    void layout()
    {
        // A plain base instance checks the defaults, because the sample subclass renames, retitles
        // and resizes itself.
        TCF_Print_Form7 base;
        QCOMPARE(base.objectName(), QStringLiteral("CF_Print_Form7"));
        QCOMPARE(base.windowTitle(), QStringLiteral("Relatorio"));
        QCOMPARE(base.size(), QSize(481, 199));

        struct Expected { const char *name; const char *caption; const char *hint; };
        const Expected buttons[] = {{"B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo"},
                                    {"B_Imprime", "&Imprime", "Imprimir o relatório"},
                                    {"B_Sair", "&Sair", "Fechar a janela"}};
        // Holds the previous button's right edge, so each button must start at or after it: a
        // button at x 0 and width 65 sets 65, and the next must have x of 65 or more.
        int previousRight = 0;
        for (const Expected &expected : buttons) {
            QToolButton *b = button(expected.name);
            QVERIFY2(b, expected.name);
            QCOMPARE(b->text(), QString::fromUtf8(expected.caption));
            QCOMPARE(b->toolTip(), QString::fromUtf8(expected.hint));
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
            QCOMPARE(b->size(), QSize(65, 26));
            QCOMPARE(b->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
            QVERIFY(b->x() >= previousRight);
            previousRight = b->x() + b->width();
        }
        QWidget *divider = m_dialog->findChild<QWidget *>(QStringLiteral("Template_Separator2"));
        QVERIFY(divider->x() > button("B_Imprime")->x() && divider->x() < button("B_Sair")->x());

        auto *menu = m_dialog->findChild<QMenu *>(QStringLiteral("Print_PopupMenu"));
        QVERIFY(menu);
        QStringList items;
        // Separators become "-" and other items become text plus shortcut, so the comparison
        // covers order, captions and shortcuts together.
        for (QAction *action : menu->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text() + QLatin1Char(' ') + action->shortcut().toString());
        QCOMPARE(items, QStringList({"&Visualiza Ctrl+I", "&Imprime Ctrl+P", "-", "&Sair Ctrl+F4"}));
    }

    // The frame offers the system menu and close only, never minimise or maximise, on
    // the window as shown (flags the window system is told), and the size is fixed.
    void offersOnlyTheSystemMenu_data()
    {
        QTest::addColumn<Qt::WindowType>("flag");
        QTest::addColumn<bool>("set");
        QTest::newRow("title") << Qt::WindowTitleHint << true;
        QTest::newRow("system-menu") << Qt::WindowSystemMenuHint << true;
        QTest::newRow("close-button") << Qt::WindowCloseButtonHint << true;
        QTest::newRow("fixed-size-frame") << Qt::MSWindowsFixedSizeDialogHint << true;
        QTest::newRow("no-minimise-button") << Qt::WindowMinimizeButtonHint << false;
        QTest::newRow("no-maximise-button") << Qt::WindowMaximizeButtonHint << false;
        QTest::newRow("no-context-help-button") << Qt::WindowContextHelpButtonHint << false;
    }

    void offersOnlyTheSystemMenu()
    {
        QFETCH(Qt::WindowType, flag);
        QFETCH(bool, set);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_dialog->windowType(), Qt::Dialog);
        // Both the widget's flags and the flags on its native window are checked, so a flag
        // dropped when the window is created still fails.
        QCOMPARE(m_dialog->windowFlags().testFlag(flag), set);
        QWindow *window = m_dialog->windowHandle();
        QVERIFY(window);
        QCOMPARE(window->flags().testFlag(flag), set);
        // Equal minimum and maximum sizes are what make the size fixed.
        QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
    }

    // The popup menu is attached to nothing, so its shortcuts do not fire.
    void popupShortcutsDoNotFire()
    {
        QTest::keyClick(m_dialog->field, Qt::Key_I, Qt::ControlModifier);
        QTest::keyClick(m_dialog->field, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(m_dialog->senders.isEmpty());
    }

    void runsWithPressedButtonAsSender_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expectedSender");
        QTest::newRow("preview-button") << "B_Visualiza" << "B_Visualiza";
        QTest::newRow("print-button-reaches-preview-handler") << "B_Imprime" << "B_Imprime";
        QTest::newRow("menu-item-visualiza-passes-the-button") << "Visualiza1" << "B_Visualiza";
        QTest::newRow("menu-item-imprime-passes-the-button") << "Imprime1" << "B_Imprime";
    }

    void runsWithPressedButtonAsSender()
    {
        QFETCH(QString, command);
        QFETCH(QString, expectedSender);
        // A row names either a tool button or an action, so the tool button lookup comes first and
        // the action is the fallback.
        if (QToolButton *b = m_dialog->findChild<QToolButton *>(command))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            m_dialog->findChild<QAction *>(command)->trigger();
        QCOMPARE(m_dialog->senders.size(), 1);
        // Compared against the button, not the action, because a menu item is expected to pass the
        // matching button as Sender.
        QCOMPARE(m_dialog->senders.first(), static_cast<QObject *>(button(qPrintable(expectedSender))));
    }

    void focusLeavesFieldBeforeRun()
    {
        m_dialog->field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(m_dialog->field, QStringLiteral("5"));
        // The tool buttons take no focus, so the click alone does not move focus away from the
        // field.
        QTest::mouseClick(button("B_Visualiza"), Qt::LeftButton);
        // "run" rather than "run-with-focus-in-field", preceded by "exit", means the field's exit
        // fired before the run started.
        QCOMPARE(m_dialog->events, QStringList({"exit", "run"}));
    }

    void secondPressDuringRunIsRefused()
    {
        int secondPresses = 0;
        m_dialog->during = [&](QObject *) {
            // While the run waits, the user presses every run command again.
            QEventLoop loop;
            // The zero-delay timer fires inside loop.exec, so the three presses arrive while the
            // first run is still inside its handler.
            QTimer::singleShot(0, &loop, [&] {
                button("B_Visualiza")->click();
                button("B_Imprime")->click();
                item("Visualiza1")->trigger();
                // Set only after all three presses return, which shows they were handled at once
                // rather than blocking.
                secondPresses = 3;
                loop.quit();
            });
            loop.exec();
        };
        QTest::mouseClick(button("B_Visualiza"), Qt::LeftButton);
        QCOMPARE(secondPresses, 3);
        QCOMPARE(m_dialog->senders.size(), 1);
        QVERIFY(!errorBox(m_dialog.get())); // refused without a message

        m_dialog->during = nullptr;
        // A later print run is recorded, which shows the guard was released when the first run
        // ended.
        QTest::mouseClick(button("B_Imprime"), Qt::LeftButton);
        QCOMPARE(m_dialog->senders.size(), 2); // the guard is free again
    }

    void failedRunShowsErrorAndFreesGuard()
    {
        // Throwing inside the run checks that the exception's message becomes the error box's
        // text.
        m_dialog->during = [](QObject *) { throw std::runtime_error("ORA-00942: a tabela ou view não existe"); };
        QTest::mouseClick(button("B_Visualiza"), Qt::LeftButton);
        QMessageBox *box = errorBox(m_dialog.get());
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("ORA-00942: a tabela ou view não existe"));
        // The box is dismissed before the next click so that the next run is not blocked by it.
        box->accept();

        m_dialog->during = nullptr;
        QTest::mouseClick(button("B_Visualiza"), Qt::LeftButton);
        // Two recorded runs show that the guard was freed even though the first run ended with an
        // exception.
        QCOMPARE(m_dialog->senders.size(), 2);
    }

    void closeEndsModalRun_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("button") << "B_Sair";
        QTest::newRow("menu-item") << "Sair1";
    }

    void closeEndsModalRun()
    {
        QFETCH(QString, command);
        // Hidden first so that exec shows the dialog again as modal; the queued press then fires
        // inside exec's loop and must end it.
        m_dialog->hide();
        QTimer::singleShot(0, m_dialog.get(), [this, command] {
            if (QToolButton *b = m_dialog->findChild<QToolButton *>(command))
                b->click();
            else
                m_dialog->findChild<QAction *>(command)->trigger();
        });
        // Either close command must end exec with Rejected and leave the dialog hidden.
        QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));
        QVERIFY(!m_dialog->isVisible());
    }

    // The printer set-up offers printing to a file as a print does: "Report.pdf" in the
    // documents folder.
    void printerSetUpShowsPrintDialog()
    {
        bool shown = false;
        QString offeredFile;
        const testsupport::ScopedSingleShot inPrintDialog([&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (dialog) {
                // The dialog must be the one named "PrintDialog1" and must offer a page range.
                shown = dialog->objectName() == QStringLiteral("PrintDialog1")
                    && dialog->testOption(QAbstractPrintDialog::PrintPageRange);
                if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                    offeredFile = QDir::fromNativeSeparators(field->text());
                // Rejecting lets B_ConfiguraClick return so that the checks below can run.
                dialog->reject();
            }
        });
        m_dialog->B_ConfiguraClick();
        QVERIFY(shown);
        QCOMPARE(offeredFile, printing::PrintFileDefaults::defaultFilePath());
        // Setting up the printer must not count as a run.
        QVERIFY(m_dialog->senders.isEmpty());
    }

    // What a print dialog hands back when the user prints to a file without touching
    // the file field.
    void printFileDefaults_data()
    {
        QTest::addColumn<QString>("earlierFile");
        QTest::addColumn<QString>("expectedFile");
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // When the documents folder does not exist, the expected default falls back to the home
        // folder.
        const QString folder = QDir(documents).exists() ? documents : QDir::homePath();
        QTest::newRow("no-file-yet-offers-report-pdf-in-documents") << QString() << QDir(folder).filePath(QStringLiteral("Report.pdf"));
        const QString earlier = QDir::temp().filePath(QStringLiteral("anterior.pdf"));
        QTest::newRow("file-chosen-before-is-offered-again") << earlier << earlier;
    }

    void printFileDefaults()
    {
        QFETCH(QString, earlierFile);
        QFETCH(QString, expectedFile);
        QPrinter printer(QPrinter::HighResolution);
        if (!earlierFile.isEmpty())
            printer.setOutputFileName(earlierFile);
        // Format and printer name are captured before apply so the test can show that apply
        // changes only the file name.
        const QPrinter::OutputFormat format = printer.outputFormat();
        const QString printerName = printer.printerName();
        printing::PrintFileDefaults::apply(printer);
        QCOMPARE(printer.outputFileName(), expectedFile);
        QCOMPARE(printer.outputFormat(), format); // the printer chosen stays chosen
        QCOMPARE(printer.printerName(), printerName);
        QPrintDialog dialog(&printer);
        // What the user sees in the dialog's file field.
        auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
        QVERIFY(field);
        QCOMPARE(QDir::fromNativeSeparators(field->text()), expectedFile);
        // Queued because exec blocks; the timer fires inside exec's loop and accepts the dialog
        // unchanged.
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        if (printer.outputFormat() == QPrinter::PdfFormat) // no printer here but the file
            QCOMPARE(printer.outputFileName(), expectedFile);
    }

    void previewShowsReportModallyAndReleasesWindow()
    {
        NumberedPages report(3, 1);
        QPointer<forms::TCF_Preview7> shown;
        bool ownedByDialog = false;
        bool sawFirstPage = false;
        QString documentName;
        // Preview is called from inside the run, as a real report would, and the callback inspects
        // the modal preview window before closing it.
        m_dialog->during = [&](QObject *Sender) {
            const testsupport::ScopedSingleShot inPreview([&] {
                shown = qobject_cast<forms::TCF_Preview7 *>(QApplication::activeModalWidget());
                if (shown) {
                    // The preview must be parented to the dialog and must show page 1 first.
                    ownedByDialog = shown->parent() == m_dialog.get();
                    R01_TRY_VERIFY(report.isFinished());
                    sawFirstPage = shown->findChild<TNumEdit *>(QStringLiteral("NumEdit1"))->text() == QStringLiteral("1");
                    documentName = shown->viewer()->printer().docName();
                    shown->close();
                }
            });
            m_dialog->Preview(Sender, report);
        };
        QTest::mouseClick(button("B_Visualiza"), Qt::LeftButton);
        QVERIFY(ownedByDialog);
        QVERIFY(sawFirstPage);
        QCOMPARE(documentName, QStringLiteral("Relatório de exemplo")); // what the window prints is named after the dialog
        // The report must have been started exactly once by Preview.
        QCOMPARE(report.starts(), 1);
        // QPointer becomes null when the preview window is deleted, so a null pointer here shows
        // it was destroyed by the time Preview returned.
        QVERIFY(!shown); // released as the call returns
    }

    // The dialog's print and the preview's print both print on the dialog's printer:
    // the file and the page range chosen on it are what either prints with.
    // Pages 2 to 3 in the print dialog's own fields, as a user chooses them.
    static void choosePages(QPrintDialog *dialog, int from, int to)
    {
        auto *range = dialog->findChild<QRadioButton *>(QStringLiteral("printRange"));
        auto *fromPage = dialog->findChild<QSpinBox *>(QStringLiteral("from"));
        auto *toPage = dialog->findChild<QSpinBox *>(QStringLiteral("to"));
        QVERIFY(range && fromPage && toPage);
        // The range is chosen through the dialog's own widgets, found by object name, so the
        // choice reaches the printer the way a user's would.
        range->setChecked(true);
        toPage->setValue(to);
        fromPage->setValue(from);
    }

    // Every print opens on all pages, whatever the last one chose (a range, the page a
    // preview showed); the printer and its file stay.
    void printStartsFromAllPages()
    {
        // The PDF goes into a temporary folder that is removed when the test ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("todas.pdf"));
        QPrinter &printer = m_dialog->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        NumberedPages report(4, 4);
        report.start();
        R01_TRY_VERIFY(report.isFinished());

        // The three cases are: a page range left behind and the user picks 2 to 3; the current
        // page left behind and all pages kept; a page range left behind and all pages kept.
        for (const auto &[range, chooseRange] : {std::pair{QPrinter::PageRange, true}, std::pair{QPrinter::CurrentPage, false}, std::pair{QPrinter::PageRange, false}}) {
            // The settings a previous print left behind, which the next print dialog must not
            // start from.
            printer.setPrintRange(range); // as the last print left it
            printer.setFromTo(2, 3);
            bool allOffered = false;
            QString offeredFile;
            const testsupport::ScopedSingleShot inPrintDialog([&] {
                if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                    auto *all = dialog->findChild<QRadioButton *>(QStringLiteral("printAll"));
                    allOffered = all && all->isChecked();
                    offeredFile = dialog->printer()->outputFileName();
                    if (chooseRange)
                        choosePages(dialog, 2, 3);
                    dialog->accept();
                }
            });
            QVERIFY(m_dialog->Print(report));
            QVERIFY(allOffered);
            QCOMPARE(offeredFile, path);
            // Only the pages chosen end up in the file: two pages when a range is chosen, all four
            // otherwise.
            QCOMPARE(NumberedPages::labelsInPdf(path),
                     chooseRange ? QStringList({"Página 2", "Página 3"}) : QStringList({"Página 1", "Página 2", "Página 3", "Página 4"}));
        }
    }

    void printsOnTheDialogsPrinter_data()
    {
        QTest::addColumn<bool>("fromPreview");
        QTest::newRow("dialog-print") << false;
        QTest::newRow("preview-print") << true;
    }

    void printsOnTheDialogsPrinter()
    {
        QFETCH(bool, fromPreview);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("escolhido.pdf"));
        QPrinter &printer = m_dialog->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);

        NumberedPages report(4, 4);
        QPrinter *printedOn = nullptr;
        const auto acceptPrintDialog = [&] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                printedOn = dialog->printer();
                choosePages(dialog, 2, 3);
                dialog->accept();
            }
        };
        m_dialog->during = [&](QObject *Sender) {
            // Without the preview, Print runs directly inside the run; with it, the preview's own
            // print button is pressed.
            if (!fromPreview) {
                report.start();
                R01_TRY_VERIFY(report.isFinished());
                const testsupport::ScopedSingleShot inPrintDialog(acceptPrintDialog);
                QVERIFY(m_dialog->Print(report));
                return;
            }
            const testsupport::ScopedSingleShot inPreview([&] {
                auto *window = qobject_cast<forms::TCF_Preview7 *>(QApplication::activeModalWidget());
                if (!window)
                    return;
                // Its destructor closes the preview whichever way the callback's scope ends, so
                // Preview can return.
                struct Closer
                {
                    forms::TCF_Preview7 *window;
                    ~Closer() { window->close(); }
                } closer{window};
                R01_TRY_VERIFY(report.isFinished());
                const testsupport::ScopedSingleShot inPrintDialog(acceptPrintDialog);
                QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("B_Imprime")), Qt::LeftButton);
            });
            m_dialog->Preview(Sender, report);
        };
        QTest::mouseClick(button("B_Visualiza"), Qt::LeftButton);
        // The same printer object, not a copy, must reach the print dialog from either path.
        QCOMPARE(printedOn, &m_dialog->printer());
        QVERIFY(!errorBox(m_dialog.get()));
        // Pages 2 to 3 chosen in the dialog are the only ones printed to the dialog's file.
        QCOMPARE(NumberedPages::labelsInPdf(path), QStringList({"Página 2", "Página 3"}));
        // The document name printed comes from the dialog's window title.
        QCOMPARE(m_dialog->printer().docName(), QStringLiteral("Relatório de exemplo"));
    }
};

QTEST_MAIN(TestPrintForm)
#include "tst_printform.moc"
