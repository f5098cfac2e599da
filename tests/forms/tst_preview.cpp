/*
 * Qt Test suite that drives the report preview window through the PreviewFixture it inherits,
 * which supplies the preview, its viewer, page field and zoom list and the runPreview helper. Each
 * test builds a fake report (NumberedPages or TextPages), opens the preview on it, and inside the
 * callback presses keys, clicks buttons and answers modal dialogs, then checks the viewer's page
 * and scroll, the zoom, the status line and where the focus is. Modal dialogs are answered by
 * ScopedSingleShot callbacks armed before the action that opens them. Printing and exports are
 * checked against real output: PDFs are read back with pdftotext and pdfinfo, and export writers
 * are replaced by lambdas that record the path or throw OutputFileError. The export tests clear
 * ExportSaver's settings first, so the remembered folder always starts empty.
 */
#include "controls/tnumedit.h"
#include "startup/portuguesetexts.h"
#include "outputs/documentsfolder.h"
#include "outputs/outputfileerror.h"
#include "outputs/systemio.h"
#include "printing/printjob.h"
#include "engine/units.h"
#include "forms/cuttextsdialog.h"
#include "printing/printcommand.h"
#include "forms/exportsaver.h"
#include "printing/printfiledefaults.h"
#include "forms/reportviewer.h"
#include "forms/tcf_preview7.h"
#include "numberedpages.h"
#include "previewfixture.h"
#include "textpages.h"
#include "support/cuttextrows.h"
#include "support/scopedsingleshot.h"
#include "support/smalldisk.h"
#include "support/patience.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QSettings>
#include <QStandardPaths>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>

using controls::TNumEdit;
using forms::ReportViewer;
using forms::TCF_Preview7;
using Zoom = ReportViewer::ZoomSetting;

// Registers ZoomSetting with the meta-type system, which is needed for it to be a QTest data
// column read back with QFETCH in zoomChoice.
Q_DECLARE_METATYPE(ReportViewer::ZoomSetting)

class TestPreview : public QObject, private PreviewFixture
{
    Q_OBJECT

private:

    // Runs pdftotext with -layout and "-" as the output, so the page text arrives on standard
    // output. Callers split that text on form feeds, one chunk per page. On a timeout or a
    // non-zero exit it returns a marker that matches no expected page text, so the comparison
    // fails and shows the marker.
    static QString pdfText(const QString &path)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!process.waitForFinished(testsupport::ProcessWaitMs) || process.exitCode() != 0)
            return QStringLiteral("<pdftotext failed>");
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private Q_SLOTS:
    // Runs once for the whole suite. Every expected caption and message below is Portuguese, so
    // nothing can pass if this start fails.
    void initTestCase() { QVERIFY(startPortuguese()); }
    // Runs before every test function and every data row, and cleanup drops the window afterwards.
    // No zoom, page, printer or focus state carries from one row into the next.
    void init() { QVERIFY(makePreview()); }
    void cleanup() { m_preview.reset(); }

    // Twelve pages, so the status reads "Página 1 de 12". The whole check runs inside runPreview
    // while the window is open.
    void opensOnFirstPageAtPageWidth()
    {
        NumberedPages report(12, 3);
        runPreview(report, [&] {
            QVERIFY(m_preview->isMaximized());
            QCOMPARE(m_preview->windowTitle(), QStringLiteral("Visualização"));
            QCOMPARE(focused(), m_field);
            R01_TRY_VERIFY(report.isFinished());
            QCOMPARE(m_viewer->absolutePageNo(), 1);
            QCOMPARE(m_viewer->zoomSetting(), Zoom::PageWidth);
            // At page width the page fills the viewport, less DeadSpacePx on each side.
            QCOMPARE(m_viewer->pageRect().width(), m_viewer->viewport()->width() - 2 * ReportViewer::DeadSpacePx);
            QCOMPARE(m_zoom->currentText(), QStringLiteral("Largura da Página"));
            // Nine choices, one for each row of zoomChoice_data.
            QCOMPARE(m_zoom->count(), 9);
            QCOMPARE(m_field->text(), QStringLiteral("1"));
            // The page number starts fully selected, so the first digit typed replaces it.
            QCOMPARE(m_field->selectedText(), QStringLiteral("1"));
            QCOMPARE(status(), QStringLiteral("Página 1 de 12"));
            // Opening the preview composes the report exactly once.
            QCOMPARE(report.starts(), 1);

            // Every zoom choice shows whole in the list's box.
            QStyleOptionComboBox option;
            // The option is built the way the combo box paints itself, so subControlRect returns
            // the real text area of the edit field. Each item's pixel advance is then measured
            // against that width.
            option.initFrom(m_zoom);
            option.frame = true;
            const QRect textBox = m_zoom->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_zoom);
            for (int i = 0; i < m_zoom->count(); ++i) {
                const int textPx = m_zoom->fontMetrics().horizontalAdvance(m_zoom->itemText(i));
                QVERIFY2(textPx <= textBox.width(),
                         qPrintable(QStringLiteral("%1: %2 px in %3 px").arg(m_zoom->itemText(i)).arg(textPx).arg(textBox.width())));
            }

            // The print button shows the printer image shipped with the program.
            auto *print = m_preview->findChild<QToolButton *>(QStringLiteral("B_Imprime"));
            // The image is loaded from the Qt resource; a null image means the resource is absent
            // and fails here rather than in the pixel compare.
            const QImage printer(QStringLiteral(":/forms/images/printer.png"));
            QVERIFY(!printer.isNull());
            // Both sides are converted to the same premultiplied format, so only the pixels are
            // compared and not the storage format.
            QCOMPARE(print->icon().pixmap(printer.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     printer.convertToFormat(QImage::Format_ARGB32_Premultiplied));

            // For a person to look at: under the build folder, never in the sources.
            const QDir shots(QDir(qEnvironmentVariable("R01_BUILD_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/..")))
                                 .filePath(QStringLiteral("screenshots")));
            // mkpath(".") creates the screenshots folder itself when it does not exist yet.
            QVERIFY(shots.mkpath(QStringLiteral(".")));
            QVERIFY(m_preview->grab().save(shots.filePath(QStringLiteral("preview.png"))));
        });
        // Checked after runPreview has returned: composition never re-entered itself, and at least
        // one page was painted on screen.
        QVERIFY(!report.reentered());
        QVERIFY(report.paintedPages() >= 1);
    }

    // Each row types into the page field and leaves it with Return or Tab. A number past the last
    // page lands on the last page, and an empty field lands on the first.
    void typedPageNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expectedPage");

        QTest::newRow("three-and-enter") << "3" << int(Qt::Key_Return) << 3;
        QTest::newRow("past-last-page-shows-last") << "99" << int(Qt::Key_Return) << 12;
        QTest::newRow("empty-field-asks-page-zero-shows-first") << "" << int(Qt::Key_Return) << 1;
        QTest::newRow("leaving-with-tab-also-jumps") << "4" << int(Qt::Key_Tab) << 4;
    }

    // Every row starts from page 2, so a jump to page 1 (the empty field) is a visible change too.
    void typedPageNumber()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, expectedPage);
        NumberedPages report(12, 12);
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            // Moving to page 2 before typing means an unchanged page number would be caught.
            m_viewer->gotoPage(2);
            m_field->selectAll();
            // Backspace on the fully selected text empties the field. keyClicks with an empty
            // string would type nothing and leave the old number.
            if (typed.isEmpty())
                QTest::keyClick(m_field, Qt::Key_Backspace);
            else
                QTest::keyClicks(m_field, typed);
            QTest::keyClick(m_field, Qt::Key(key));
            // Either key commits the number. Only Return keeps the focus in the field and
            // reselects the text so the next number can be typed straight over it. Tab moves the
            // focus on to the zoom list.
            QCOMPARE(m_viewer->absolutePageNo(), expectedPage);
            QCOMPARE(m_field->text(), QString::number(expectedPage));
            if (key == Qt::Key_Return) {
                QCOMPARE(focused(), m_field); // Enter keeps the focus in the field
                QCOMPARE(m_field->selectedText(), m_field->text());
            } else {
                QCOMPARE(focused(), m_zoom);
            }
        });
        // Jumping between pages never starts composition again.
        QCOMPARE(report.starts(), 1);
    }

    // 99999999999 is above 2147483647, the largest 32-bit int, so it cannot be taken as a page
    // number. The page stays where it was and an error box quotes the text.
    void pageNumberThatIsNoWholeNumberIsReported()
    {
        NumberedPages report(5, 5);
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            m_viewer->gotoPage(2);
            // Set directly rather than typed key by key, as a paste would put it.
            m_field->setText(QStringLiteral("99999999999")); // pasted: past the 32-bit range
            QTest::keyClick(m_field, Qt::Key_Return);
            QMessageBox *box = nullptr;
            // The box is found by its object name. The TRY form gives it time to appear after
            // Return.
            R01_TRY_VERIFY((box = m_preview->findChild<QMessageBox *>(QStringLiteral("ErrorBox"))));
            QCOMPARE(box->text(), QStringLiteral("'99999999999' não é um valor inteiro válido."));
            QCOMPARE(m_viewer->absolutePageNo(), 2);
            box->accept();
        });
    }

    // "Planilha" and "PDF/A (arquivo)" ask for a file name ("Report.xlsx" or "Report.pdf"
    // offered): cancelling writes nothing, a chosen name goes to the report's writer, and
    // a write that fails shows the error box with the file and the system's reason in
    // Portuguese, says so in the status line and leaves the refusing folder unremembered.
    void exportsAskForTheFile_data()
    {
        // Each action gets four rows: cancelled, written, disk full and read-only folder. failure
        // is the errno code the fake writer throws with, and reason is the Portuguese text
        // expected from it.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("failure"); // the system's error code; 0: written
        QTest::addColumn<QString>("reason");
        // The action names are the QAction object names looked up with findChild; the middle
        // string only names the row.
        for (const auto &[action, name, offered] : {std::tuple{"Planilha1", "spreadsheet", "Report.xlsx"}, std::tuple{"PDFA1", "archive", "Report.pdf"}}) {
            QTest::addRow("%s-cancelled", name) << action << offered << false << 0 << QString();
            QTest::addRow("%s-written", name) << action << offered << true << 0 << QString();
            QTest::addRow("%s-disk-full", name) << action << offered << true << ENOSPC << "não há espaço livre no disco";
            QTest::addRow("%s-read-only-folder", name) << action << offered << true << EROFS << "o disco ou a pasta é somente leitura";
        }
    }

    void exportsAskForTheFile()
    {
        QFETCH(QString, action);
        QFETCH(QString, offered);
        QFETCH(bool, accept);
        QFETCH(int, failure);
        QFETCH(QString, reason);
        QSettings settings(QString::fromLatin1(forms::ExportSaver::SettingsOrganization), QString::fromLatin1(forms::ExportSaver::SettingsApplication));
        settings.clear();
        NumberedPages report(3, 3);
        QStringList written; // what the writers were given
        // Shared by both writers. With a non-zero code it throws OutputFileError carrying the
        // system text for that code, which the preview must turn into the error box and status
        // text checked below. Otherwise it records "what path".
        const auto writeOrFail = [&](const QString &path, const QString &what) {
            if (failure)
                throw outputs::OutputFileError(path, outputs::systemErrorText(failure));
            written << what + QLatin1Char(' ') + path;
        };
        forms::PreviewExports exports;
        exports.spreadsheet = [&](const QString &path) { writeOrFail(path, QStringLiteral("workbook")); };
        // The page count is part of the record, so the check shows the archive writer was given
        // all three composed pages.
        exports.archivalPdf = [&](const engine::PageSource &pages, const QString &path) {
            writeOrFail(path, QStringLiteral("archive of %1 pages").arg(pages.pageCount()));
        };
        m_preview->setExports(exports);
        QTemporaryDir folder;
        // "chosen" has no extension. The expected record is path plus suffix, so the saver must
        // add ".xlsx" or ".pdf" itself.
        const QString path = folder.filePath(QStringLiteral("chosen"));
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            auto *status = m_preview->findChild<QLabel *>(QStringLiteral("L_Status"));
            const QString earlier = QStringLiteral("Planilha gravada em /earlier/dia.xlsx");
            // A cancelled save must leave this text as it is; a successful one replaces it.
            status->setText(earlier); // an earlier save's
            QString offeredName;
            {
                // Armed before the action because the file dialog is modal. The answer has to run
                // while the dialog is open, and the scope ends it once trigger() has returned.
                const testsupport::ScopedSingleShot answer([&] {
                    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                    QVERIFY(dialog && dialog->objectName() == QLatin1String("ExportFileDialog"));
                    // The name is read before anything is selected, so it is what the dialog
                    // offered by itself.
                    offeredName = QFileInfo(dialog->selectedFiles().value(0)).fileName();
                    if (!accept) {
                        dialog->reject();
                        return;
                    }
                    dialog->selectFile(path);
                    static_cast<QDialog *>(dialog)->accept(); // QFileDialog makes its own accept() protected
                });
                m_preview->findChild<QAction *>(action)->trigger();
            }
            QCOMPARE(offeredName, offered);
            const bool sheet = action == QLatin1String("Planilha1");
            const QString suffix = sheet ? QStringLiteral(".xlsx") : QStringLiteral(".pdf");
            const QString what = sheet ? QStringLiteral("workbook") : QStringLiteral("archive of 3 pages");
            // For example, Planilha1 accepted with no failure must give exactly "workbook
            // <temp>/chosen.xlsx". A cancel or any failure must give an empty list.
            QCOMPARE(written, accept && !failure ? QStringList{what + QLatin1Char(' ') + path + suffix} : QStringList());
            // The saver wrote through its own QSettings object; sync re-reads the store so this
            // object sees that value.
            settings.sync();
            const QString remembered = settings.value(QLatin1String(forms::ExportSaver::FolderKey)).toString();
            // On a failed write the box names the full file with its suffix and the system reason.
            // The status prefix depends on the type ("gravada" for the spreadsheet, "gravado" for
            // PDF/A), and no folder is remembered.
            if (failure) {
                QMessageBox *box = nullptr;
                R01_TRY_VERIFY((box = m_preview->findChild<QMessageBox *>(QStringLiteral("ErrorBox"))));
                QCOMPARE(box->text(), QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path + suffix, reason));
                box->accept();
                QCOMPARE(status->text(), (sheet ? QStringLiteral("Planilha não gravada: ") : QStringLiteral("PDF/A não gravado: ")) + reason);
                QCOMPARE(remembered, QString());
            } else {
                QVERIFY(!m_preview->findChild<QMessageBox *>(QStringLiteral("ErrorBox")));
                // The status text is unchanged exactly when the dialog was cancelled.
                QCOMPARE(status->text() == earlier, !accept);
                // After a successful save the remembered folder is the temporary folder, the
                // absolute path of the chosen file's directory.
                QCOMPARE(remembered, accept ? QFileInfo(path).absolutePath() : QString());
            }
        });
    }

    // The save dialog offers the report's own name, opens where the user saved last, and
    // the status line says where the file went.
    void exportsRememberTheFolderAndSayWhere()
    {
        // A temporary QSettings object is enough to clear the store before the preview's saver
        // reads it.
        QSettings(QString::fromLatin1(forms::ExportSaver::SettingsOrganization), QString::fromLatin1(forms::ExportSaver::SettingsApplication)).clear();
        NumberedPages report(3, 3);
        QStringList written;
        forms::PreviewExports exports;
        // fileBaseName is the name the dialogs offer, with the export's extension added.
        exports.fileBaseName = QStringLiteral("R01 2026-12-15 linha 101");
        exports.spreadsheet = [&](const QString &path) { written << path; };
        exports.archivalPdf = [&](const engine::PageSource &, const QString &path) { written << path; };
        m_preview->setExports(exports);
        QTemporaryDir folder;
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            QStringList offered; // folder and name, as each dialog opened
            // Opens one export and records "folder|name" as the dialog first shows them. An empty
            // choose accepts the offered name in the offered folder.
            const auto save = [&](const char *action, const QString &choose) {
                const testsupport::ScopedSingleShot answer([&] {
                    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                    QVERIFY(dialog);
                    offered << QDir::cleanPath(dialog->directory().absolutePath()) + QLatin1Char('|')
                                   + QFileInfo(dialog->selectedFiles().value(0)).fileName();
                    if (!choose.isEmpty())
                        dialog->selectFile(choose);
                    static_cast<QDialog *>(dialog)->accept();
                });
                m_preview->findChild<QAction *>(QLatin1String(action))->trigger();
            };
            // "Planilha" sits beside the zoom, captioned and coloured as "Imprime", with Alt+P.
            auto *sheet = m_preview->findChild<QToolButton *>(QStringLiteral("B_Planilha"));
            auto *print = m_preview->findChild<QToolButton *>(QStringLiteral("B_Imprime"));
            auto *zoomPanel = m_preview->findChild<QWidget *>(QStringLiteral("Panel3"));
            QVERIFY(sheet && print && zoomPanel && sheet->isVisible());
            QCOMPARE(sheet->text(), QStringLiteral("&Planilha"));
            QCOMPARE(sheet->palette().color(QPalette::ButtonText), print->palette().color(QPalette::ButtonText));
            QCOMPARE(sheet->y(), print->y());
            // The zoom panel's right edge is mapped into the button's parent's coordinates, so
            // both x values share one origin. The button must start at that edge or within 16 px
            // to its right.
            const int zoomRightPx = zoomPanel->mapTo(sheet->parentWidget(), QPoint(zoomPanel->width(), 0)).x();
            QVERIFY(sheet->x() >= zoomRightPx && sheet->x() - zoomRightPx < 16);
            // childAt at the button's centre must return the button itself, so no other widget
            // covers it.
            QCOMPARE(sheet->parentWidget()->childAt(sheet->geometry().center()), static_cast<QWidget *>(sheet));
            const QString shotFolder = QDir(qEnvironmentVariable("R01_BUILD_DIR", QDir::currentPath())).filePath(QStringLiteral("screenshots"));
            QVERIFY(QDir().mkpath(shotFolder));
            QVERIFY(m_preview->grab().save(QDir(shotFolder).filePath(QStringLiteral("preview-toolbar.png"))));
            // With the settings cleared, the first dialog opens in the documents folder and offers
            // the base name with ".xlsx".
            save("Planilha1", folder.filePath(QStringLiteral("dia.xlsx")));
            QCOMPARE(offered.value(0).section(QLatin1Char('|'), 0, 0), QDir::cleanPath(outputs::documentsFolder()));
            QCOMPARE(offered.value(0).section(QLatin1Char('|'), 1), QStringLiteral("R01 2026-12-15 linha 101.xlsx"));
            auto *status = m_preview->findChild<QLabel *>(QStringLiteral("L_Status"));
            // The status line shows the path with the platform's native separators.
            QCOMPARE(status->text(), QStringLiteral("Planilha gravada em %1").arg(QDir::toNativeSeparators(folder.filePath(QStringLiteral("dia.xlsx")))));

            // The second dialog must open in the folder of the first save. Accepting the offered
            // name there writes the base name with ".pdf" into that folder.
            save("PDFA1", QString());
            QCOMPARE(offered.value(1), QDir::cleanPath(folder.path()) + QStringLiteral("|R01 2026-12-15 linha 101.pdf"));
            const QString archive = QDir(folder.path()).filePath(QStringLiteral("R01 2026-12-15 linha 101.pdf"));
            QCOMPARE(status->text(), QStringLiteral("PDF/A gravado em %1").arg(QDir::toNativeSeparators(archive)));
            // Both writers were called once each, in order, with the paths the dialogs returned.
            QCOMPARE(written, QStringList({folder.filePath(QStringLiteral("dia.xlsx")), archive}));
        });
    }

    void pageDownWalksPagesInTenIncrements()
    {
        // Pages 900 mm tall, so one page needs several ten-step moves of the scroll bar.
        NumberedPages report(3, 3, QSizeF(210, 900)); // tall pages: several steps each
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            QScrollBar *bar = m_viewer->verticalScrollBar();
            // One Page Down moves ten single steps of the vertical scroll bar.
            const int step = 10 * bar->singleStep();
            const int bottom = bar->maximum();
            QVERIFY2(bottom > step, "the page must be taller than one step");
            int expected = 0;
            int presses = 0;
            // Each press adds one step, capped at the bottom, and stays on page 1 until the bottom
            // is reached. For example, with bottom 1050 and step 200 the values go 200, 400, 600,
            // 800, 1000, 1050: six presses, which is (1050 + 199) / 200.
            while (expected != bottom) {
                QTest::keyClick(m_field, Qt::Key_PageDown);
                expected = qMin(expected + step, bottom);
                ++presses;
                QCOMPARE(bar->value(), expected);
                QCOMPARE(m_viewer->absolutePageNo(), 1);
            }
            QCOMPARE(presses, (bottom + step - 1) / step);
            // A press at the bottom of a page moves to the top of the next page.
            QTest::keyClick(m_field, Qt::Key_PageDown);
            QCOMPARE(m_viewer->absolutePageNo(), 2);
            QCOMPARE(bar->value(), 0);
            QCOMPARE(m_field->text(), QStringLiteral("2"));

            // Page Up at the top of a page goes to the bottom of the previous one. All pages share
            // one size, so that bottom is the same maximum.
            QTest::keyClick(m_field, Qt::Key_PageUp);
            QCOMPARE(m_viewer->absolutePageNo(), 1);
            QCOMPARE(bar->value(), bottom);
            QTest::keyClick(m_field, Qt::Key_PageUp);
            QCOMPARE(bar->value(), bottom - step);

            // At the end of the last page, Page Down keeps the view where it is.
            m_viewer->lastPage();
            bar->setValue(bottom);
            QTest::keyClick(m_field, Qt::Key_PageDown);
            QCOMPARE(m_viewer->absolutePageNo(), 3);
            QCOMPARE(bar->value(), bottom);
        });
    }

    // Ctrl+Home and Ctrl+End change the page and keep the scroll position ("same"). Home, End and
    // their Ctrl+Shift forms move within the page, and the arrows move one single step.
    void navigationKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expectedPage");
        QTest::addColumn<QString>("expectedScroll");

        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("ctrl-home-first-page") << int(Qt::Key_Home) << ctrl << 1 << "same";
        QTest::newRow("ctrl-end-last-page") << int(Qt::Key_End) << ctrl << 5 << "same";
        QTest::newRow("home-top-of-page") << int(Qt::Key_Home) << 0 << 2 << "top";
        QTest::newRow("end-bottom-of-page") << int(Qt::Key_End) << 0 << 2 << "bottom";
        QTest::newRow("ctrl-shift-home-top-of-page") << int(Qt::Key_Home) << ctrlShift << 2 << "top";
        QTest::newRow("ctrl-shift-end-bottom-of-page") << int(Qt::Key_End) << ctrlShift << 2 << "bottom";
        QTest::newRow("up-one-increment") << int(Qt::Key_Up) << 0 << 2 << "up";
        QTest::newRow("down-one-increment") << int(Qt::Key_Down) << 0 << 2 << "down";
    }

    void navigationKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expectedPage);
        QFETCH(QString, expectedScroll);
        // Each row starts on page 2, scrolled to the middle, so moves in every direction are
        // visible.
        NumberedPages report(5, 5);
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            m_viewer->gotoPage(2);
            QScrollBar *bar = m_viewer->verticalScrollBar();
            // For example, with a maximum of 1000 the start is 500. "up" then expects 500 minus
            // one single step, and "same" expects 500.
            const int middle = bar->maximum() / 2;
            bar->setValue(middle);
            QTest::keyClick(m_field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(m_viewer->absolutePageNo(), expectedPage);
            QCOMPARE(m_field->text(), QString::number(expectedPage));
            // "same" is the fall-through value: the scroll position from before the key.
            const int expected = expectedScroll == QLatin1String("top") ? 0
                : expectedScroll == QLatin1String("bottom")            ? bar->maximum()
                : expectedScroll == QLatin1String("up")                ? middle - bar->singleStep()
                : expectedScroll == QLatin1String("down")              ? middle + bar->singleStep()
                                                                       : middle;
            QCOMPARE(bar->value(), expected);
            // No navigation key takes the focus out of the page field.
            QCOMPARE(focused(), m_field);
        });
    }

    // item is the index in the zoom list. percent is only checked for Percentage rows, and index 2
    // ("normal size") is 100% like index 7.
    void zoomChoice_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<Zoom>("setting");
        QTest::addColumn<int>("percent");

        QTest::newRow("page-width") << 0 << Zoom::PageWidth << 0;
        QTest::newRow("whole-page") << 1 << Zoom::WholePage << 0;
        QTest::newRow("normal-size-is-100") << 2 << Zoom::Percentage << 100;
        QTest::newRow("10") << 3 << Zoom::Percentage << 10;
        QTest::newRow("25") << 4 << Zoom::Percentage << 25;
        QTest::newRow("50") << 5 << Zoom::Percentage << 50;
        QTest::newRow("75") << 6 << Zoom::Percentage << 75;
        QTest::newRow("100") << 7 << Zoom::Percentage << 100;
        QTest::newRow("150") << 8 << Zoom::Percentage << 150;
    }

    // The user reaches the list with Ctrl+Z and moves to the item; each choice sends the
    // focus back to the page field, and nothing is composed again.
    void zoomChoice()
    {
        QFETCH(int, item);
        QFETCH(Zoom, setting);
        QFETCH(int, percent);
        NumberedPages report(2, 2);
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            auto choose = [&](Qt::Key key) {
                QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
                QCOMPARE(focused(), m_zoom);
                QTest::keyClick(m_zoom, key);
                QCOMPARE(focused(), m_field);
            };
            // The list opens on item 0 (page width). Pressing Down first and coming back Up makes
            // even that row choose its item with the keyboard.
            if (m_zoom->currentIndex() == item)
                choose(Qt::Key_Down);
            while (m_zoom->currentIndex() < item)
                choose(Qt::Key_Down);
            while (m_zoom->currentIndex() > item)
                choose(Qt::Key_Up);
            QCOMPARE(m_viewer->zoomSetting(), setting);
            const QRect page = m_viewer->pageRect();
            // The area the fit settings are measured against is the viewport less 60 px in each
            // direction.
            const QSize area = m_viewer->viewport()->size() - QSize(60, 60);
            if (setting == Zoom::Percentage) {
                QCOMPARE(m_viewer->zoomPercentage(), percent);
                // The width in pixels is 210 mm in inches times the logical dpi, scaled by the
                // percentage. At 96 dpi and 100%: 210 / 25.4 × 96 ≈ 793.7, which rounds to 794.
                QCOMPARE(page.width(), qRound(210 / engine::units::kMmPerInch * m_viewer->logicalDpiX() * percent / 100));
            } else if (setting == Zoom::WholePage) {
                // The whole page fits inside the area and touches it on at least one side, so it
                // is scaled as large as it can be.
                QVERIFY(page.width() <= area.width() && page.height() <= area.height());
                QVERIFY(page.width() == area.width() || page.height() == area.height());
            } else {
                QCOMPARE(page.width(), area.width());
            }
            // A vertical bar only where there is something to scroll, but always at the
            // page width, whose page follows the viewport's width.
            QScrollBar *vertical = m_viewer->verticalScrollBar();
            // Scroll bar visibility follows layout and can change after the zoom, so this is
            // re-checked until it settles.
            R01_TRY_COMPARE(vertical->isVisible(), setting == Zoom::PageWidth || vertical->maximum() > 0);
            if (setting == Zoom::WholePage) {
                QVERIFY(!vertical->isVisible());
                const QString folder = qEnvironmentVariable("R01_BUILD_DIR", QStringLiteral(".")) + QStringLiteral("/screenshots");
                QVERIFY(QDir().mkpath(folder));
                QVERIFY(m_preview->grab().save(folder + QStringLiteral("/preview-whole-page.png")));
            }
            // Ctrl+G (go to page) leaves the focus in the page field after any zoom.
            QTest::keyClick(m_field, Qt::Key_G, Qt::ControlModifier);
            QCOMPARE(focused(), m_field);
        });
        // Changing the zoom repaints but never composes the report again.
        QCOMPARE(report.starts(), 1);
    }

    void escapeCloses()
    {
        NumberedPages report(2, 2);
        bool closedByEscape = false;
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            QTest::keyClick(m_field, Qt::Key_Escape);
            // Read inside the callback, while the preview object still exists.
            closedByEscape = !m_preview->isVisible();
        });
        QVERIFY(closedByEscape);
    }

    void longReportShowsFirstPageWhileComposingAndClosingCancels()
    {
        // So many pages that composition is still running while the test checks the window.
        NumberedPages report(10000000, 1); // far more than can be composed while the test looks
        int pagesWhenClosed = 0;
        runPreview(report, [&] {
            // The first page is already shown while pages are still being composed.
            R01_TRY_COMPARE(m_viewer->absolutePageNo(), 1);
            QVERIFY(!report.isFinished());
            R01_TRY_VERIFY(report.pageCount() >= 5);
            // While composing, the status line counts the pages made so far.
            QCOMPARE(status(), QStringLiteral("Gerando o relatório: %1 página(s)").arg(report.pageCount()));
            // Printing is disabled until composition ends.
            QVERIFY(!m_preview->findChild<QToolButton *>(QStringLiteral("B_Imprime"))->isEnabled());
            QTest::keyClick(m_field, Qt::Key_End, Qt::ControlModifier); // to the last page composed so far
            // Ctrl+End goes to the last page composed so far, not to a page that does not exist
            // yet.
            QCOMPARE(m_viewer->absolutePageNo(), report.pageCount());
            pagesWhenClosed = report.pageCount();
            QTest::keyClick(m_field, Qt::Key_Escape);
        });
        // Closing with Escape cancelled composition, and the count stays fixed.
        QVERIFY(report.cancelled());
        QCOMPARE(report.pageCount(), pagesWhenClosed);
        // Pending events run here; any composition step still queued would raise the page count.
        testsupport::drainEvents();
        QCOMPARE(report.pageCount(), pagesWhenClosed); // no step after the window closed
        QVERIFY(!report.reentered());
        QCOMPARE(report.starts(), 1);
    }

    // The first start throws, the error box shows its message, and no page is composed.
    void failedStartIsReportedAndTriedAgainOnNextEntry()
    {
        NumberedPages report(3, 3);
        report.failAtStart(true);
        runPreview(report, [&] {
            QMessageBox *box = nullptr;
            R01_TRY_VERIFY((box = m_preview->findChild<QMessageBox *>(QStringLiteral("ErrorBox"))));
            QCOMPARE(box->text(), QStringLiteral("Falha de teste ao iniciar o relatório"));
            box->accept();
            // The box must be gone before the window is reactivated, or the keys below would reach
            // it instead.
            R01_TRY_VERIFY(!m_preview->findChild<QMessageBox *>(QStringLiteral("ErrorBox")));
            report.failAtStart(false);
            // Reactivating the window lets the focus return to the page field.
            m_preview->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_preview.get(), testsupport::EventWaitMs));
            // Moving the focus to the zoom list and back with the two shortcuts is the re-entry
            // that makes the preview start the report again. The final count of two starts shows
            // this.
            QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(m_zoom, Qt::Key_G, Qt::ControlModifier);
            QCOMPARE(focused(), m_field);
            R01_TRY_VERIFY(report.isFinished());
            QCOMPARE(m_viewer->absolutePageNo(), 1);
        });
        QCOMPARE(report.starts(), 2);
    }

    void failureDuringCompositionIsReportedAndTriedAgain()
    {
        // failAfterPages(2) lets two pages through and makes the third throw, hence "página 3" in
        // the message.
        NumberedPages report(6, 1);
        report.failAfterPages(2);
        runPreview(report, [&] {
            QMessageBox *box = nullptr;
            R01_TRY_VERIFY((box = m_preview->findChild<QMessageBox *>(QStringLiteral("ErrorBox"))));
            QCOMPARE(box->text(), QStringLiteral("Falha de teste na página 3"));
            QCOMPARE(status(), QStringLiteral("Falha na geração do relatório: Falha de teste na página 3"));
            // The failure keeps the pages already composed on screen instead of clearing the view.
            QCOMPARE(m_viewer->absolutePageNo(), 1); // the pages composed stay visible
            box->accept();
            report.failAfterPages(0);
            m_preview->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_preview.get(), testsupport::EventWaitMs));
            // The same re-entry as in the failed-start test starts composition again. With the
            // fault removed it finishes all six pages.
            QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(m_zoom, Qt::Key_G, Qt::ControlModifier);
            R01_TRY_VERIFY(report.isFinished());
            QCOMPARE(status(), QStringLiteral("Página 1 de 6"));
        });
        QCOMPARE(report.starts(), 2);
    }

    void rightClickOpensPopupMenu()
    {
        NumberedPages report(1, 1);
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            auto *menu = m_preview->findChild<QMenu *>(QStringLiteral("PopupMenu1"));
            QVERIFY(menu);
            QStringList items;
            // Separators are listed as "-". Every other item is its text followed by its shortcut
            // in portable form.
            for (QAction *action : menu->actions())
                items << (action->isSeparator() ? QStringLiteral("-") : action->text() + QLatin1Char(' ') + action->shortcut().toString());
            QCOMPARE(items, QStringList({"Imprime Ctrl+P", "-", "Ir para página ... Ctrl+G", "Zoom Ctrl+Z", "Localizar Ctrl+F", "-", "Sair Esc"}));
            // What the platform sends for a right click on the viewer's page area.
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), m_viewer->viewport()->mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(m_viewer->viewport(), &click);
            // The menu may open only after further events run, hence the TRY form.
            R01_TRY_VERIFY(menu->isVisible());
            // Closed so the open popup does not remain over the window once the test ends.
            menu->close();
        });
    }

    // Print ranges are stored as ints for the data table and cast back to QPrinter::PrintRange
    // when used. expected lists the page numbers in the order they come out of the PDF.
    void printJobSequence_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("fromPage");
        QTest::addColumn<int>("toPage");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<QStringList>("expected");

        const int all = QPrinter::AllPages;
        const int range = QPrinter::PageRange;
        const int current = QPrinter::CurrentPage;
        QTest::newRow("all-pages") << all << 0 << 0 << 1 << true << false << QStringList{"1", "2", "3"};
        // Collated copies repeat the whole range (2, 3, 2, 3); uncollated copies repeat each page
        // (2, 2, 3, 3).
        QTest::newRow("range-two-collated-copies") << range << 2 << 3 << 2 << true << false << QStringList{"2", "3", "2", "3"};
        QTest::newRow("range-two-uncollated-copies") << range << 2 << 3 << 2 << false << false << QStringList{"2", "2", "3", "3"};
        QTest::newRow("range-past-last-page-stops-there") << range << 2 << 9 << 1 << true << false << QStringList{"2", "3"};
        // With CurrentPage, the page printed is the 2 passed to PrintJob::print below.
        QTest::newRow("current-page") << current << 0 << 0 << 1 << true << false << QStringList{"2"};
        QTest::newRow("last-page-first") << all << 0 << 0 << 1 << true << true << QStringList{"3", "2", "1"};
    }

    void printJobSequence()
    {
        QFETCH(int, range);
        QFETCH(int, fromPage);
        QFETCH(int, toPage);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(bool, lastFirst);
        QFETCH(QStringList, expected);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("paginas.pdf"));
        // Three A4 pages in landscape, 297 × 210 mm; pdfinfo checks that orientation at the end.
        NumberedPages report(3, 3, QSizeF(297, 210));
        // The report is composed directly, without a preview window, before PrintJob prints it.
        report.start();
        R01_TRY_VERIFY(report.isFinished());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPrintRange(QPrinter::PrintRange(range));
        printer.setFromTo(fromPage, toPage);
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
        printer.setPageOrder(lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        // The printer goes through a PDF file so the result can be read back.
        printing::PrintJob::print(report, printer, 2);

        QStringList numbers;
        // pdftotext ends each page with a form feed. Each chunk's whitespace is collapsed and
        // "Página " is removed, leaving only the number.
        for (const QString &page : pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts))
            numbers << page.simplified().remove(QStringLiteral("Página "));
        QCOMPARE(numbers, expected);

        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished(testsupport::ProcessWaitMs));
        const QString details = QString::fromUtf8(info.readAllStandardOutput());
        // 841.89 × 595.276 points is A4 landscape. The rounded form is also accepted, as pdfinfo
        // may print either.
        QVERIFY2(details.contains(QStringLiteral("841.89 x 595.276 pts")) || details.contains(QStringLiteral("842 x 595 pts")),
                 qPrintable(details)); // A4 landscape, as the pages are
    }

    // Printing to a file offers "Report.pdf" in the documents folder; the document is
    // named as the caller names the viewer's printer.
    void printDialogOffersReportPdf()
    {
        NumberedPages report(2, 2);
        QString offeredFile;
        QString documentName;
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            // The name is set on the viewer's own printer, and the dialog must show the same name.
            m_viewer->printer().setDocName(QStringLiteral("Relatório de teste"));
            const testsupport::ScopedSingleShot inPrintDialog([&] {
                // Answered only when the active modal widget is the print dialog. The file field
                // is looked up by its object name; if absent, offeredFile stays empty and the
                // comparison below fails.
                if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                    if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                        offeredFile = QDir::fromNativeSeparators(field->text());
                    documentName = dialog->printer()->docName();
                    // Rejected, so nothing is printed; only what the dialog offered matters here.
                    dialog->reject();
                }
            });
            QTest::mouseClick(m_preview->findChild<QToolButton *>(QStringLiteral("B_Imprime")), Qt::LeftButton);
        });
        // The offered file must be PrintFileDefaults' path, and it must end in Report.pdf.
        QCOMPARE(offeredFile, printing::PrintFileDefaults::defaultFilePath());
        QVERIFY(offeredFile.endsWith(QLatin1String("/Report.pdf")));
        QCOMPARE(documentName, QStringLiteral("Relatório de teste"));
    }

    void printsChosenRangeAndCopiesToPdf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
        NumberedPages report(5, 5);
        bool dialogShown = false;
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            // The viewer's printer is set to write a PDF into the temporary folder, so the
            // dialog's choices can be read back from the file.
            QPrinter &printer = m_viewer->printer();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            // Two collated copies left from an earlier print apply again; only the page range is
            // chosen in the dialog.
            printer.setCopyCount(2); // kept from an earlier print; the pages are chosen anew
            printer.setCollateCopies(true);
            const testsupport::ScopedSingleShot inPrintDialog([&] {
                if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                    dialogShown = true;
                    // These are looked up by the object names the print dialog gives its widgets.
                    // The QVERIFY stops the answer if any of them is absent.
                    auto *range = dialog->findChild<QRadioButton *>(QStringLiteral("printRange"));
                    auto *fromPage = dialog->findChild<QSpinBox *>(QStringLiteral("from"));
                    auto *toPage = dialog->findChild<QSpinBox *>(QStringLiteral("to"));
                    QVERIFY(range && fromPage && toPage);
                    range->setChecked(true);
                    toPage->setValue(3);
                    fromPage->setValue(2);
                    dialog->accept();
                }
            });
            // Ctrl+P opens the print dialog from the page field.
            QTest::keyClick(m_field, Qt::Key_P, Qt::ControlModifier);
        });
        QVERIFY(dialogShown);
        const QString text = pdfText(path);
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QStringList numbers;
        for (const QString &page : pages)
            numbers << page.simplified();
        // Pages 2 to 3, twice and collated, one chunk of text per printed page.
        QCOMPARE(numbers, QStringList({"Página 2", "Página 3", "Página 2", "Página 3"}));
    }
    // The dialog's and the preview's print-to-file: a disk that fills up is reported
    // with the system's reason, and the file that was there stays as it was.
    void printToFileOnAFullDiskKeepsTheFile()
    {
        // A small disk of its own, so a full disk can happen without touching the real one; the
        // test is skipped where it cannot be mounted.
        testsupport::SmallDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(disk.reason()));
        const QString path = disk.filePath(QStringLiteral("Report.pdf"));
        {
            // An earlier file is written first; a failed print must leave its bytes as they were.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        disk.fill(8192);
        // Thirty landscape pages, printed into the space left on the filled disk.
        NumberedPages report(30, 30, QSizeF(297, 210));
        report.start();
        R01_TRY_VERIFY(report.isFinished());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        const testsupport::ScopedSingleShot inPrintDialog([] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        // The print must end in an exception. Returning normally means the full disk was not
        // detected.
        try {
            printing::PrintCommand::exec(nullptr, printer, report, 1);
            QFAIL("the full disk went unnoticed");
        } catch (const std::runtime_error &error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.startsWith(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path)), error.what());
            // The prefix is the Portuguese message with the path, and the system's reason comes
            // after the colon.
            QVERIFY2(message.endsWith(QLatin1String(": No space left on device")), error.what());
        }
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old"));
        // Hidden files are listed too, so no partial or temporary file is left next to the kept
        // one. Only the filler and the old file remain.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("filler"), QStringLiteral("Report.pdf")}));
    }

    // Cuts written "heading|page|text", in the order the report met them.
    static std::vector<engine::CutText> cutTextsOf(const QStringList &cuts)
    {
        // Every cut belongs to the same report field, ppDBText4.
        return testsupport::cutTextsOf(cuts, QStringLiteral("ppDBText4"));
    }

    static QStringList tableRows(const QTableWidget *table)
    {
        // Each row is written as "heading|pages|text", the same form as the data rows of
        // cutTextsInStatusLine.
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row)
            rows << QStringLiteral("%1|%2|%3").arg(table->item(row, 0)->text(), table->item(row, 1)->text(),
                                                  table->item(row, 2)->text());
        return rows;
    }

    void cutTextsInStatusLine_data()
    {
        QTest::addColumn<QStringList>("cuts"); // heading|page|text
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("rows"); // heading|pages|text
        QTest::newRow("none-says-nothing") << QStringList{} << QString() << QStringList{};
        // One text cut on pages 1, 2 and 3 is one row, with the pages joined as the range "1–3".
        QTest::newRow("one-text-cut-on-every-page-is-one-texto-cortado")
            << QStringList{"Empresa|1|1 - Frigorífico Alfa", "Empresa|2|1 - Frigorífico Alfa", "Empresa|3|1 - Frigorífico Alfa"}
            << QStringLiteral("1 texto cortado") << QStringList{"Empresa|1–3|1 - Frigorífico Alfa"};
        // Three distinct heading-and-text pairs make three rows, listed in the order first met.
        // Pages 1 and 3 with a gap are written "1, 3", and the count uses the plural.
        QTest::newRow("each-distinct-text-is-one-row")
            << QStringList{"Empresa|1|Alfa", "Habilitação|1|Mercado Externo", "Empresa|2|Alfa", "Habilitação|3|Mercado Externo",
                           "Habilitação|3|Cota Hilton", "Empresa|3|Alfa"}
            << QStringLiteral("3 textos cortados")
            << QStringList{"Empresa|1–3|Alfa", "Habilitação|1, 3|Mercado Externo", "Habilitação|3|Cota Hilton"};
    }

    // The status line tells how many distinct texts were cut; a click lists each with
    // its field's printed heading, its pages and the whole text.
    void cutTextsInStatusLine()
    {
        QFETCH(QStringList, cuts);
        QFETCH(QString, shown);
        QFETCH(QStringList, rows);
        // TextPages over the fixture's search pages, carrying the cut texts given here.
        TextPages report(searchPages(), 3);
        report.setCutTexts(cutTextsOf(cuts));
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            auto *button = m_preview->findChild<QToolButton *>(QStringLiteral("B_TextosCortados"));
            QVERIFY(button);
            // The button is shown only when something was cut. With no cuts there is nothing more
            // to check.
            QCOMPARE(button->isVisible(), !cuts.isEmpty());
            if (cuts.isEmpty())
                return;
            QCOMPARE(button->text(), shown);
            QStringList listed;
            // The list dialog is modal, so its rows are read in this callback and it is rejected
            // there.
            const testsupport::ScopedSingleShot inDialog([&] {
                auto *dialog = m_preview->findChild<forms::CutTextsDialog *>();
                QVERIFY(dialog && dialog->isVisible());
                listed = tableRows(dialog->findChild<QTableWidget *>(QStringLiteral("TW_TextosCortados")));
                dialog->reject();
            });
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(listed, rows);
        });
    }

    // texts is the number of distinct texts and words is the length of each. Only the 120-text row
    // is too tall for the screen and must scroll.
    void cutTextsWindowFitsItsRows_data()
    {
        QTest::addColumn<int>("texts");
        QTest::addColumn<int>("words"); // of each text
        QTest::addColumn<bool>("allRowsShown");
        QTest::newRow("one-short-text-shown-without-empty-space") << 1 << 3 << true;
        QTest::newRow("few-short-texts-all-shown") << 3 << 3 << true;
        QTest::newRow("long-texts-wrap-and-all-shown") << 3 << 60 << true;
        QTest::newRow("many-texts-scroll-within-the-screen") << 120 << 12 << false;
    }

    // The list opens as large as its rows, within the screen: each row as tall as its
    // text wrapped in the text column, nothing scrolled sideways, and every row in view
    // when they fit on the screen.
    void cutTextsWindowFitsItsRows()
    {
        QFETCH(int, texts);
        QFETCH(int, words);
        QFETCH(bool, allRowsShown);
        QStringList cuts;
        // Each text is cut twice, on page i + 1 and page i + 3, so every row lists two pages. The
        // first text, for example, appears on pages 1 and 3, and a three-word text reads "Texto 1:
        // palavra1 palavra2".
        for (int i = 0; i < texts; ++i) {
            QStringList text{QStringLiteral("Texto %1:").arg(i + 1)};
            for (int w = 1; w < words; ++w)
                text << QStringLiteral("palavra%1").arg(w);
            cuts << QStringLiteral("Pecuarista|%1|%2").arg(i + 1).arg(text.join(QLatin1Char(' ')));
            cuts << QStringLiteral("Pecuarista|%1|%2").arg(i + 3).arg(text.join(QLatin1Char(' ')));
        }
        forms::CutTextsDialog dialog(cutTextsOf(cuts));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, testsupport::EventWaitMs));
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("TW_TextosCortados"));
        QCOMPARE(table->rowCount(), texts);
        // The two pages of the first row are not consecutive, so they are listed "1, 3".
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("1, 3"));

        // The dialog's frame, title bar included, must lie inside the screen's available area.
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY2(screen.contains(dialog.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(dialog.x()).arg(dialog.y()).arg(dialog.width()).arg(dialog.height())));
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        const QFontMetrics metrics(table->font());
        // The text margin on each side is taken as the style's focus-frame margin plus one pixel.
        // The text column's width less both margins is the width the text wraps to.
        const int marginPx = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        const int textWidthPx = table->columnWidth(2) - 2 * marginPx;
        for (int row = 0; row < table->rowCount(); ++row) {
            const int neededPx = metrics.boundingRect(QRect(0, 0, textWidthPx, 100000), Qt::TextWordWrap,
                                                      table->item(row, 2)->text()).height();
            // Each row is at least as tall as its wrapped text and less than one extra line
            // taller. For example, text needing 51 px with 17 px line spacing allows heights from
            // 51 to 67 px.
            QVERIFY2(table->rowHeight(row) >= neededPx && table->rowHeight(row) < neededPx + metrics.lineSpacing(),
                     qPrintable(QStringLiteral("row %1: %2 px for %3 px of text").arg(row).arg(table->rowHeight(row)).arg(neededPx)));
        }
        // Sixty words must wrap onto at least three lines instead of being cut off at the column's
        // edge.
        if (words > 20)
            QVERIFY(table->rowHeight(0) >= 3 * metrics.lineSpacing()); // wrapped, not cut
        const int last = table->rowCount() - 1;
        // The last row is fully in view exactly when all rows fit on the screen.
        const bool lastRowInView = table->rowViewportPosition(last) + table->rowHeight(last) <= table->viewport()->height();
        QCOMPARE(lastRowInView, allRowsShown);
        if (allRowsShown) // and no empty band under the last row
            QVERIFY(table->viewport()->height() - (table->rowViewportPosition(last) + table->rowHeight(last)) < metrics.lineSpacing());
        // A vertical scroll bar appears only when the rows do not fit.
        QCOMPARE(table->verticalScrollBar()->isVisible(), !allRowsShown);

        // For a person to look at.
        const QString folder = QDir(qEnvironmentVariable("R01_BUILD_DIR", QDir::currentPath())).filePath(QStringLiteral("screenshots"));
        QVERIFY(QDir().mkpath(folder));
        // The file name carries the data tag, so each row keeps its own screenshot.
        QVERIFY(dialog.grab().save(QDir(folder).filePath(QStringLiteral("cut-texts-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())))));
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
