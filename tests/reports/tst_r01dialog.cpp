// The R01 report dialog in-process, on the demo day of both engines: the line list at
// show, preview and print runs end to end (pages read back with poppler's tools), the
// emission flag of the selected line's company, a second run, the guide listing and a
// database error in the middle of a run.
#include "data/connection.h"
#include "data/pgconninfo.h"
#include "data/query.h"
#include "data/sharedroutines.h"
#include "data/tglobal_library.h"
#include "engine/pagesource.h"
#include "outputs/pdfexport.h"
#include "forms/cuttextsdialog.h"
#include "forms/dateedit.h"
#include "printing/printfiledefaults.h"
#include "forms/reportviewer.h"
#include "forms/tcf_preview7.h"
#include "hostdbsetup/demogenerator.h"
#include "support/focusframe.h"
#include "support/hostdbfixture.h"
#include "support/startup.h"
#include "support/scopedsingleshot.h"
#include "reportrender.h"
#include "reports/r01dialog/tf_rmonitoramentodiariorastreabilidadev6.h"
#include "support/testdatabases.h"
#include "support/workbookreader.h"
#include "support/patience.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QStyleOption>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <functional>

using data::Dialect;
using r01::TF_RMonitoramentoDiarioRastreabilidadeV6;

// Lets Dialect serve as the type of a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(data::Dialect)

namespace {

// A login of this program's own: logins belong to the whole server, and other test
// programs running beside this one give theirs other passwords.
const QString DemoUser = QStringLiteral("r01_demo_dialogo");
// A second login, used where the line list must come up empty.
const QString OutsiderUser = QStringLiteral("r01_sem_empresa"); // sees no company
// One password for both logins. openDialog gives it to the session, and the workbook test gives it
// to the r01 program through R01_PASSWORD.
const QString LoginPassword = QStringLiteral("demo-s3nha");
// The day the tests run the report for; the tests expect the demo data to hold rows on it.
const QDate DemoDay(2026, 12, 15);

// Waits up to ProcessWaitMs. On a timeout or a nonzero exit it returns "FAILED: " followed by
// stderr instead of stdout, so text checks on the result fail with the tool's message rather than
// throwing. pdfPages checks for that prefix.
QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(testsupport::ProcessWaitMs) || process.exitCode() != 0)
        return QStringLiteral("FAILED: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Where screenshots for a person to look at go: the build folder, never the sources.
QString screenshotFolder()
{
    // R01_BUILD_DIR wins. Without it, the folder above the test binary's own folder is used.
    return QDir(qEnvironmentVariable("R01_BUILD_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/..")))
        .filePath(QStringLiteral("screenshots"));
}

int pdfPageCount(const QString &path)
{
    // Reads pdfinfo's "Pages:" line. It returns -1 when the tool failed or printed no such line,
    // and no real page count can equal -1.
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto match = pages.match(tool(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of each page.
QStringList pdfPages(const QString &path)
{
    const QString text = tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (text.startsWith(QLatin1String("FAILED: ")))
        return {};
    // pdftotext ends each page with a form feed, so three pages split into four pieces, and the
    // empty last piece is dropped below.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // after the last page's form feed
    return pages;
}

// The next widget in the focus chain that is not part of widget (a date edit's own
// line edit, for one).
QWidget *nextInTabOrder(QWidget *widget)
{
    // Skips the widget's own descendants. The focus chain is circular, so the loop also stops if
    // it comes back round to the widget; in that case the widget itself is returned.
    QWidget *next = widget->nextInFocusChain();
    while (next != widget && widget->isAncestorOf(next))
        next = next->nextInFocusChain();
    return next;
}

bool showsKeyboardFocus(QWidget *widget)
{
    // Both State_HasFocus and State_KeyboardFocusChange must be set, as a style sees them when it
    // decides whether to draw a focus frame.
    QStyleOption option;
    option.initFrom(widget);
    return option.state.testFlags(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
}

// Runs a statement on a connection (the owner's, or the session's own).
void execute(data::Connection &connection, const data::DialectText &text)
{
    // The count of affected rows is discarded; callers that care about it use Query directly.
    data::Query statement(connection, text);
    statement.execute();
}

// How the focus comes into the date field before the keys.
enum class FieldStart { Tab, Backtab, ClickAtStart, ClickInMiddle, ClickAtEnd, SelectAll, DoubleClickOnDay };

// How the run is started once the keys are typed.
enum class RunWay { AltV, AltI, ClickVisualiza, ClickImprime, MenuVisualiza };

} // namespace

// Both enums become QTest data column types for typedKeysGiveTheRunsDate.
Q_DECLARE_METATYPE(FieldStart)
Q_DECLARE_METATYPE(RunWay)

class TestR01Dialog : public QObject
{
    Q_OBJECT

private:
    // One slot per engine, filled on first use by installed(). It keeps the owner's connection
    // open for the whole run, so later tests reuse the same database.
    struct Installed
    {
        std::unique_ptr<data::Connection> owner;
        QString server; // the session's "Database" value
    };

    // Holds the installed databases and every PDF and workbook the tests write. It lives as long
    // as the test object.
    QTemporaryDir m_dir;
    // Indexed by int(dialect), so the two Dialect values must be 0 and 1.
    Installed m_installed[2];
    // The session module whose connection each dialog uses. It is made in initTestCase and
    // released in cleanupTestCase.
    std::unique_ptr<data::TGlobal_Library> m_module;
    // Reset by cleanup() after every test function and every data row.
    std::unique_ptr<TF_RMonitoramentoDiarioRastreabilidadeV6> m_dialog;

    Installed &installed(Dialect dialect)
    {
        Installed &slot = m_installed[int(dialect)];
        // Installing, writing the demo data and creating the logins happen once per engine; later
        // calls return the filled slot.
        if (!slot.owner) {
            QString database;
            // The created database's name comes back in database, and it is the session's server
            // on SQLite.
            slot.owner = hostdbtest::installedDatabase(dialect, QStringLiteral("r01_dialog_") + testsupport::engineName(dialect), m_dir, &database);
            hostdb::DemoOptions options;
            options.demoUser = DemoUser; // may see companies 1 and 2
            hostdb::DemoGenerator(options).write(*slot.owner);
            slot.server = database;
            if (dialect == Dialect::Postgres) {
                hostdbtest::loginConnection(*slot.owner, database, DemoUser, LoginPassword); // creates the logins
                hostdbtest::loginConnection(*slot.owner, database, OutsiderUser, LoginPassword);
                slot.server = QStringLiteral("postgresql://127.0.0.1:%1/%2")
                                  .arg(data::parsePgConnInfo(qEnvironmentVariable("R01_TEST_PG")).port)
                                  .arg(data::parsePgConnInfo(database).dbname);
            }
        }
        return slot;
    }

    data::Connection &owner(Dialect dialect) { return *installed(dialect).owner; }
    data::Connection &session() { return m_module->DBXConnection(); }

    // Connects the session module as the host does, then opens a dialog on it.
    void openDialog(Dialect dialect, const QString &user = DemoUser, const QString &company = QStringLiteral("1"))
    {
        // The session is closed first, so it reopens with the database, user, password and company
        // set below.
        data::Connection &connection = session();
        connection.close();
        connection.setParam(QLatin1String(data::Connection::DatabaseParam), installed(dialect).server);
        connection.setParam(QLatin1String(data::Connection::UserNameParam), user);
        connection.setParam(QLatin1String(data::Connection::PasswordParam), LoginPassword);
        connection.setParam(QLatin1String(data::TGlobal_Library::DefaultCompanyParam), company);
        connection.open();
        // The dialog is built on the reopened connection and shown. Waiting for the exposed window
        // lets the show handling finish before the test reads the line list or the date.
        m_dialog = std::make_unique<TF_RMonitoramentoDiarioRastreabilidadeV6>(m_module->DBXConnection());
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get(), testsupport::EventWaitMs));
    }

    template<typename T>
    T *child(const char *name) const
    {
        // Searches the whole child tree by object name and returns null when nothing matches;
        // errorBox() relies on that null to mean that no error is shown.
        return m_dialog->findChild<T *>(QLatin1String(name));
    }
    QComboBox *lineList() const { return child<QComboBox>("DBLookupComboBoxLinha"); }
    forms::DateEdit *dateEdit() const { return child<forms::DateEdit>("cxDateEditDataAbate"); }
    QMessageBox *errorBox() const { return child<QMessageBox>("ErrorBox"); }

    void chooseLine(double key)
    {
        QComboBox *list = lineList();
        // Fails the test, naming the key, when no list entry holds it.
        const int index = list->findData(key);
        QVERIFY2(index >= 0, qPrintable(QString::number(key)));
        list->setCurrentIndex(index); // as a choice in the list does
    }

    // Presses "&Visualiza"; inside the preview waits for the pages, then closes it.
    // Returns the page count the preview showed (-1: no preview window came up).
    int preview(const std::function<void(forms::TCF_Preview7 *)> &inside = {})
    {
        // Stays -1 unless the armed callback finds a preview window.
        int pages = -1;
        // Armed before the click, so it fires from the event loop the click enters. If no preview
        // is open by then it does nothing.
        const testsupport::ScopedSingleShot inPreview([&] {
            auto *window = m_dialog->findChild<forms::TCF_Preview7 *>();
            if (!window)
                return;
            // Closes the preview on every way out of the callback, also when a QVERIFY returns
            // early, so the click can come back.
            struct Closer
            {
                forms::TCF_Preview7 *window;
                ~Closer() { window->close(); }
            } closer{window};
            engine::PageSource *source = window->viewer()->report();
            QVERIFY(source);
            // The page count is read only after the source has finished laying out, so it is
            // final.
            R01_TRY_VERIFY(source->isFinished());
            pages = source->pageCount();
            if (inside)
                inside(window);
        });
        QTest::mouseClick(child<QToolButton>("B_Visualiza"), Qt::LeftButton);
        return pages;
    }

    // Presses "&Imprime" with the printer set to a PDF file; accepts the print dialog.
    // Returns whether the print dialog came up.
    bool printToPdf(const QString &path)
    {
        // The dialog's own printer is pointed at a PDF file covering all pages, so accepting the
        // print dialog writes path.
        QPrinter &printer = m_dialog->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPrintRange(QPrinter::AllPages);
        bool dialogShown = false;
        const testsupport::ScopedSingleShot inPrintDialog([&] {
            // Acts only when a QPrintDialog is the active modal widget; otherwise dialogShown
            // stays false.
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                dialogShown = true;
                dialog->accept();
            }
        });
        QTest::mouseClick(child<QToolButton>("B_Imprime"), Qt::LeftButton);
        return dialogShown;
    }

    QString pdfPath(const QString &name) const { return m_dir.filePath(name + QStringLiteral(".pdf")); }

    // An answer to an export's save dialog: saves to path, noting the dialog's title and
    // the name it offered.
    static std::function<void()> saveAs(const QString &path, QStringList *asked = nullptr)
    {
        // path is captured by copy and asked by pointer. The callback answers only a file dialog
        // named ExportFileDialog and ignores every other modal.
        return [asked, path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QLatin1String("ExportFileDialog"))
                return;
            if (asked)
                *asked << dialog->windowTitle() + QStringLiteral(": ") + QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog makes its own accept() protected
        };
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Standard paths move to test locations, so save dialogs start in a test folder.
        QStandardPaths::setTestModeEnabled(true); // the save dialogs' folder goes to a test's settings
        // The role password is put into the environment before startUp and before any database is
        // installed.
        qputenv("R01_ROLE_PASSWORD", hostdbtest::RolePassword.toUtf8());
        testsupport::startUp();
        m_module = std::make_unique<data::TGlobal_Library>();
    }

    // Every test ends with no dialog, so the next one opens its own.
    void cleanup() { m_dialog.reset(); }

    void cleanupTestCase()
    {
        // The dialog is already gone through cleanup() when the module is released.
        m_module.reset();
    }

    void form()
    {
        m_dialog = std::make_unique<TF_RMonitoramentoDiarioRastreabilidadeV6>(m_module->DBXConnection()); // not shown: no database needed
        QCOMPARE(m_dialog->objectName(), QStringLiteral("F_RMonitoramentoDiarioRastreabilidadeV6"));
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral"));
        // Size and list geometry are checked to the pixel.
        QCOMPARE(m_dialog->size(), QSize(554, 198));
        QCOMPARE(child<QLabel>("Label1")->text(), QStringLiteral("Linha Produção"));
        QCOMPARE(child<QLabel>("Label2")->text(), QStringLiteral("Data do Abate"));
        QCOMPARE(child<QLabel>("lblImprimirGTA")->text(), QStringLiteral("Imprimir GTA"));
        QCOMPARE(lineList()->geometry(), QRect(111, 84, 353, 21));
        dateEdit()->setDate(DemoDay);
        // The date edit shows day/month/year with four-digit years.
        QCOMPARE(dateEdit()->displayText(), QStringLiteral("15/12/2026"));
        auto *byRange = child<QRadioButton>("rbGTAFaixa");
        auto *everyNumber = child<QRadioButton>("RbGTANumeroSerie");
        QCOMPARE(byRange->text(), QStringLiteral("Por Faixa"));
        QCOMPARE(everyNumber->text(), QStringLiteral("Toda Numeração"));
        QVERIFY(byRange->isChecked());
        everyNumber->click();
        QVERIFY(!byRange->isChecked()); // one exclusive group
        // Tab order: the line list, the date, the two radio buttons.
        QCOMPARE(nextInTabOrder(lineList()), static_cast<QWidget *>(dateEdit()));
        QCOMPARE(nextInTabOrder(dateEdit()), static_cast<QWidget *>(byRange));
        QCOMPARE(nextInTabOrder(byRange), static_cast<QWidget *>(everyNumber));
    }

    // The report dialog, as shown, keeps its base's frame: the system menu and close,
    // no minimise and no maximise, whatever it sets up after its base.
    void shownDialogOffersOnlyTheSystemMenu()
    {
        openDialog(Dialect::Sqlite);
        QWindow *window = m_dialog->windowHandle();
        QVERIFY(window);
        const Qt::WindowFlags flags = window->flags();
        QCOMPARE(m_dialog->windowType(), Qt::Dialog);
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    void showSelectsFirstLineOfCurrentCompany_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<QString>("company");
        QTest::addColumn<qint64>("expectedKey");
        QTest::addColumn<QString>("expectedText");
        // Two rows per engine: with company 1 current the first line is 101, and with company 2
        // current it is 201.
        for (Dialect d : testsupport::engines()) {
            const QByteArray e = testsupport::engineName(d).toLatin1();
            QTest::addRow("%s/company-1-first-line", e.constData()) << d << "1" << qint64(101) << "Abate Bovino - Linha 1";
            QTest::addRow("%s/company-2-first-line", e.constData()) << d << "2" << qint64(201) << "Abate Bovino";
        }
    }

    void showSelectsFirstLineOfCurrentCompany()
    {
        QFETCH(Dialect, dialect);
        QFETCH(QString, company);
        QFETCH(qint64, expectedKey);
        QFETCH(QString, expectedText);
        R01_REQUIRE_ENGINE(dialect);
        openDialog(dialect, DemoUser, company);
        // Showing the dialog resets the date to today.
        QCOMPARE(dateEdit()->date(), QDate::currentDate());
        QCOMPARE(m_dialog->lineKeyValue(), expectedKey);
        QCOMPARE(lineList()->currentText(), expectedText);
        QCOMPARE(lineList()->count(), 3); // the active slaughter lines of companies 1 and 2
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(lineList()));

        // A choice moves the list; showing again keeps it and resets the date.
        chooseLine(102);
        dateEdit()->setDate(DemoDay);
        m_dialog->hide();
        m_dialog->show();
        QCOMPARE(m_dialog->lineKeyValue(), qint64(102));
        QCOMPARE(lineList()->currentText(), QStringLiteral("Abate Bovino - Linha 2 Exportação"));
        QCOMPARE(dateEdit()->date(), QDate::currentDate());

        // A key that matches no line shows nothing and stays the key.
        m_dialog->setLineKeyValue(999);
        QCOMPARE(lineList()->currentIndex(), -1);
        QCOMPARE(m_dialog->lineKeyValue(), qint64(999));
    }

    void previewAndPrintGiveTheSamePages_data() { testsupport::addEngineRows(); }
    void previewAndPrintGiveTheSamePages()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        openDialog(dialect);
        dateEdit()->setDate(DemoDay);
        // Screenshots are taken on SQLite only and saved in the build folder.
        if (dialect == Dialect::Sqlite) {
            const QString folder = screenshotFolder();
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(m_dialog->grab().save(QDir(folder).filePath(QStringLiteral("r01-dialog.png"))));
        }
        QString shot;
        // The callback grabs the preview only on SQLite; on the other engine it just lets the
        // preview close.
        const int pages = preview([&](forms::TCF_Preview7 *window) {
            if (dialect != Dialect::Sqlite)
                return;
            shot = QDir(screenshotFolder()).filePath(QStringLiteral("r01-preview.png"));
            QVERIFY(window->grab().save(shot));
        });
        // The demo day fills more than one page.
        QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
        QVERIFY(!m_dialog->findChild<forms::TCF_Preview7 *>()); // released after closing
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!errorBox());

        // The print of the same run must give the preview's page count. pdftotext must find that
        // many pages, the grand total on some page and the title on the first page, and the PDF's
        // metadata must carry the title.
        const QString path = pdfPath(QStringLiteral("print-") + testsupport::engineName(dialect));
        QVERIFY(printToPdf(path));
        QVERIFY(!errorBox());
        QCOMPARE(pdfPageCount(path), pages);
        const QStringList text = pdfPages(path);
        QCOMPARE(text.size(), pages);
        QVERIFY2(text.join(QString()).contains(QStringLiteral("Total Geral")), qPrintable(text.last()));
        QVERIFY2(text.first().contains(QStringLiteral("Monitoramento Diário de Animais - Ocorrências Etapa Curral")), qPrintable(text.first()));
        const QString info = tool(QStringLiteral("pdfinfo"), {path});
        // MultilineOption lets ^ and $ match pdfinfo's Title line on its own.
        static const QRegularExpression title(QStringLiteral("^Title:\\s+R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral$"),
                                              QRegularExpression::MultilineOption);
        QVERIFY2(title.match(info).hasMatch(), qPrintable(info));
    }

    // The preview's "Planilha" and "PDF/A (arquivo)" each ask for a file name: the first
    // writes the workbook that r01 rows writes for the same line and day, the second the
    // preview's pages as an archival PDF with the run's facts in its metadata.
    void previewSavesWorkbookAndArchive_data() { testsupport::addEngineRows(); }
    void previewSavesWorkbookAndArchive()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        openDialog(dialect);
        dateEdit()->setDate(DemoDay);
        const QString engineName = testsupport::engineName(dialect);
        const QString book = m_dir.filePath(QStringLiteral("preview-%1.xlsx").arg(engineName));
        const QString archive = pdfPath(QStringLiteral("preview-archive-") + engineName);
        const QString plain = pdfPath(QStringLiteral("preview-plain-") + engineName);
        QStringList asked; // the save dialogs' titles
        // Each save dialog's title and offered file name are collected in asked.
        const auto answerWith = [&asked](const QString &path) { return saveAs(path, &asked); };
        QStringList menuItems;
        const int pages = preview([&](forms::TCF_Preview7 *window) {
            auto *button = window->findChild<QToolButton *>(QStringLiteral("B_Planilha"));
            QVERIFY(button && button->isVisible() && button->isEnabled());
            // The preview's menu texts, with "-" standing for a separator.
            for (QAction *action : window->findChild<QMenu *>(QStringLiteral("PopupMenu1"))->actions())
                menuItems << (action->isSeparator() ? QStringLiteral("-") : action->text());
            {
                // Each export gets its own single-shot answer, armed just before that export is
                // triggered.
                const testsupport::ScopedSingleShot inDialog(answerWith(book));
                QTest::mouseClick(button, Qt::LeftButton);
            }
            {
                const testsupport::ScopedSingleShot inDialog(answerWith(archive));
                window->findChild<QAction *>(QStringLiteral("PDFA1"))->trigger();
            }
            // A plain PDF of the same page source, written without a dialog, serves as the
            // reference for the archive's text.
            outputs::PdfExport::write(*window->viewer()->report(), plain, QStringLiteral("R01"), QStringLiteral("R01"));
        });
        QVERIFY(pages > 1);
        QVERIFY(!errorBox());
        // The menu must begin with Imprime, Planilha, PDF/A (arquivo) and a separator.
        QCOMPARE(menuItems.mid(0, 4), (QStringList{QStringLiteral("Imprime"), QStringLiteral("Planilha"), QStringLiteral("PDF/A (arquivo)"), QStringLiteral("-")}));
        // Offered under the report, its day and its line.
        QCOMPARE(asked, (QStringList{QStringLiteral("Salvar planilha: R01 2026-12-15 linha 101.xlsx"),
                                     QStringLiteral("Salvar PDF/A (arquivo): R01 2026-12-15 linha 101.pdf")}));

        // The same workbook as the command line's, cell for cell.
        const QString programs = qEnvironmentVariable("R01_BUILD_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        const QString expected = m_dir.filePath(QStringLiteral("program-%1.xlsx").arg(engineName));
        QProcess r01;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The password reaches the program through its environment, not its arguments.
        environment.insert(QStringLiteral("R01_PASSWORD"), LoginPassword);
        r01.setProcessEnvironment(environment);
        // Runs the command line's rows export with the same server, user, company 1, the line the
        // list shows and the demo day, writing to expected.
        r01.start(programs + QStringLiteral("/r01"),
                  {QStringLiteral("rows"), QStringLiteral("--server"), installed(dialect).server, QStringLiteral("--user"), DemoUser, QStringLiteral("--company"),
                   QStringLiteral("1"), QStringLiteral("--line"), lineList()->currentData().toString(), QStringLiteral("--date"), QStringLiteral("15/12/2026"),
                   QStringLiteral("--format"), QStringLiteral("xlsx"), QStringLiteral("--output"), expected});
        QVERIFY(r01.waitForFinished(testsupport::ProcessWaitMs));
        QVERIFY2(r01.exitCode() == 0, r01.readAllStandardError().constData());
        const QJsonArray written = testsupport::readWorkbook(book);
        // The preview's workbook has two sheets and equals the program's cell for cell.
        QCOMPARE(written.size(), 2);
        QCOMPARE(written, testsupport::readWorkbook(expected));

        // The archive: PDF/A-1b, the preview's pages word for word, the run's facts.
        QVERIFY(tool(QStringLiteral("pdfinfo"), {archive}).contains(QRegularExpression(QStringLiteral("PDF version:\\s+1\\.4\\n"))));
        QCOMPARE(pdfPages(archive), pdfPages(plain));
        const QString meta = tool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), archive});
        QVERIFY2(meta.contains(QLatin1String("<pdfaid:part>1</pdfaid:part>")) && meta.contains(QLatin1String("<pdfaid:conformance>B</pdfaid:conformance>")), qPrintable(meta));
        // The metadata must hold the row count of the dialog's last run and the report's day.
        QVERIFY2(meta.contains(QStringLiteral("<r01:linhas>%1</r01:linhas>").arg(m_dialog->report().run().rows().rowCount())), qPrintable(meta));
        QVERIFY2(meta.contains(QLatin1String("<r01:dataAbate>15/12/2026</r01:dataAbate>")), qPrintable(meta));
    }

    // "Planilha" saves the run the pages show: legends renamed in the database while the
    // preview is open reach neither the pages nor the workbook.
    void workbookHoldsTheLegendsThePagesShow_data() { testsupport::addEngineRows(); }
    void workbookHoldsTheLegendsThePagesShow()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        openDialog(dialect);
        dateEdit()->setDate(DemoDay);
        data::Connection &db = owner(dialect);
        // Changes a description by its sigla on the owner's connection and requires exactly one
        // row to change. The table name and the key are spliced into the SQL only from the
        // literals below.
        const auto rename = [&db](const char *table, const char *key, const QString &description) {
            data::Query update(db, hostdbtest::both({QStringLiteral("update talvo_pec.%1 set descricao = :descricao where sigla = '%2'")
                                                         .arg(QLatin1String(table), QLatin1String(key))}));
            update.setText(QStringLiteral("descricao"), description);
            QCOMPARE(update.execute(), 1);
        };
        // Puts the original descriptions back when the test leaves, also after a failed check.
        struct Restore
        {
            std::function<void()> undo;
            ~Restore() { undo(); }
        } restore{[&rename] {
            rename("destino_abate", "UE", QStringLiteral("União Europeia"));
            rename("motivo_desclassificacao", "CTR", QStringLiteral("Contusão"));
        }};
        const QString engineName = testsupport::engineName(dialect);
        const QString book = m_dir.filePath(QStringLiteral("shown-%1.xlsx").arg(engineName));
        const QString shown = pdfPath(QStringLiteral("shown-") + engineName);
        // The renames happen while the preview is open, after its run has read the legends. The
        // PDF and the workbook written afterwards must both still show the old descriptions.
        const int pages = preview([&](forms::TCF_Preview7 *window) {
            rename("destino_abate", "UE", QStringLiteral("Destino renomeado"));
            rename("motivo_desclassificacao", "CTR", QStringLiteral("Motivo renomeado"));
            outputs::PdfExport::write(*window->viewer()->report(), shown, QStringLiteral("R01"), QStringLiteral("R01"));
            const testsupport::ScopedSingleShot inDialog(saveAs(book));
            QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("B_Planilha")), Qt::LeftButton);
        });
        QVERIFY(pages > 1);
        QVERIFY(!errorBox());

        const QString pageText = pdfPages(shown).join(QString());
        QStringList legendTexts;
        // Only the "Legendas" sheet is read; the "v" value of each cell is collected.
        for (const QJsonValue &sheet : testsupport::readWorkbook(book))
            if (sheet.toObject().value(QStringLiteral("name")).toString() == QLatin1String("Legendas"))
                for (const QJsonValue &row : sheet.toObject().value(QStringLiteral("cells")).toArray())
                    for (const QJsonValue &cell : row.toArray())
                        legendTexts << cell.toObject().value(QStringLiteral("v")).toString();
        for (const QString &before : {QStringLiteral("União Europeia"), QStringLiteral("Contusão")}) {
            QVERIFY2(pageText.contains(before), qPrintable(before));
            QVERIFY2(legendTexts.contains(before), qPrintable(legendTexts.join(QLatin1Char('|'))));
        }
        for (const QString &after : {QStringLiteral("Destino renomeado"), QStringLiteral("Motivo renomeado")}) {
            QVERIFY2(!pageText.contains(after), qPrintable(after));
            QVERIFY2(!legendTexts.contains(after), qPrintable(legendTexts.join(QLatin1Char('|'))));
        }
    }

    // A preview of another report offers no export.
    void previewWithoutExportsOffersNone()
    {
        // A preview made on its own, without a report run.
        forms::TCF_Preview7 window;
        // isVisibleTo is used because this window is never shown.
        QVERIFY(!window.findChild<QToolButton *>(QStringLiteral("B_Planilha"))->isVisibleTo(&window));
        QStringList items;
        for (QAction *action : window.findChild<QMenu *>(QStringLiteral("PopupMenu1"))->actions())
            items << action->text();
        QVERIFY(!items.contains(QStringLiteral("Planilha")) && !items.contains(QStringLiteral("PDF/A (arquivo)")));
    }

    // The print dialog offers "Report.pdf" in the documents folder, and what it prints is
    // named after the report, in the dialog and in the preview.
    void printToFileDefaults()
    {
        openDialog(Dialect::Sqlite);
        dateEdit()->setDate(DemoDay);
        const QString title = QStringLiteral("R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral");
        QString offeredFile, documentName;
        // A zero-delay timer with the dialog as its context fires inside the print dialog's loop.
        // It reads the offered file name and the document name, then rejects, so nothing is
        // printed.
        QTimer::singleShot(0, m_dialog.get(), [&] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                    offeredFile = QDir::fromNativeSeparators(field->text());
                documentName = dialog->printer()->docName();
                dialog->reject();
            }
        });
        QTest::mouseClick(child<QToolButton>("B_Imprime"), Qt::LeftButton);
        // The offered file must be the one PrintFileDefaults gives.
        QCOMPARE(offeredFile, printing::PrintFileDefaults::defaultFilePath());
        QVERIFY(offeredFile.endsWith(QLatin1String("/Report.pdf")));
        QCOMPARE(documentName, title);

        QString previewDocumentName;
        // The preview's own printer must carry the same document name.
        QVERIFY(preview([&](forms::TCF_Preview7 *window) { previewDocumentName = window->viewer()->printer().docName(); }) > 0);
        QCOMPARE(previewDocumentName, title);
    }

    // Through the dialog with the keyboard: the focus frame shows on the line list as
    // the dialog opens and wherever Enter takes the focus, and one Tab crosses the date.
    void keyboardThroughTheDialog()
    {
        openDialog(Dialect::Sqlite);
        // The window must be active before key events can reach it.
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get(), testsupport::EventWaitMs));
        auto *byRange = child<QRadioButton>("rbGTAFaixa");
        QVERIFY(qobject_cast<forms::DateEdit *>(dateEdit()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(lineList()));
        QVERIFY(showsKeyboardFocus(lineList()));
        QVERIFY(testsupport::drawsFocusFrame(lineList()));

        // As after a click into the window: Enter brings the frames back.
        m_dialog->setAttribute(Qt::WA_KeyboardFocusChange, false);
        QTest::keyClick(lineList(), Qt::Key_Return);
        QVERIFY(dateEdit()->hasFocus());
        QVERIFY(showsKeyboardFocus(dateEdit()));
        m_dialog->setAttribute(Qt::WA_KeyboardFocusChange, false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(byRange->hasFocus());
        QVERIFY(showsKeyboardFocus(byRange));
        QVERIFY(testsupport::drawsFocusFrame(byRange));
        // Without R01_BUILD_DIR this falls back to the current directory, unlike screenshotFolder.
        const QString folder = QDir(qEnvironmentVariable("R01_BUILD_DIR", QDir::currentPath())).filePath(QStringLiteral("screenshots"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(m_dialog->grab().save(QDir(folder).filePath(QStringLiteral("r01-dialog-after-enter.png"))));

        // One Tab out of the date, one Shift+Tab back into it.
        QTest::keyClick(byRange, Qt::Key_Backtab);
        QVERIFY(dateEdit()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(byRange->hasFocus());
        // Tab with Shift held must act as Backtab does.
        QTest::keyClick(byRange, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(dateEdit()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(lineList()->hasFocus());
    }

    // Keys as people type them into the date field, from every way into it, then every
    // way of starting a run: the day the run is given is the day the field shows, and a
    // text that is no date starts nothing.
    void typedKeysGiveTheRunsDate_data();
    // Defined after the class, with its data function, because of their length.
    void typedKeysGiveTheRunsDate();

    // The day typed by hand is the day reported; a text that is no date starts no run and
    // is named beside the field.
    void typedDayIsTheReportedDay()
    {
        openDialog(Dialect::Sqlite);
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get(), testsupport::EventWaitMs));
        // The field must be the project's DateEdit, whose warning label is checked below.
        auto *date = qobject_cast<forms::DateEdit *>(dateEdit());
        QVERIFY(date);
        auto *warning = child<QLabel>("lblAvisoData");
        QVERIFY(warning);

        QTest::keyClick(lineList(), Qt::Key_Tab);
        QVERIFY(date->hasFocus());
        // Day 32 of month 13 does not exist: the date stays today and the label names the text.
        QTest::keyClicks(date, QStringLiteral("32/13/2026"));
        QCOMPARE(date->date(), QDate::currentDate());
        QCOMPARE(warning->text(), QStringLiteral("Data inválida: 32/13/2026 não existe"));
        const QString folder = screenshotFolder();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(m_dialog->grab().save(QDir(folder).filePath(QStringLiteral("r01-dialog-date-refused.png"))));
        // The refused date starts no preview and no error box, and the focus stays on the field.
        QCOMPARE(preview(), -1);
        QVERIFY(!errorBox());
        QVERIFY(date->hasFocus());

        // An unfinished date.
        R01_TRY_VERIFY(date->hasFocus());
        // Ctrl+A selects the whole field, so the digits typed next replace it.
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        // Four digits raise no warning while typing; the incomplete warning comes only when a run
        // is tried.
        QTest::keyClicks(date, QStringLiteral("1512"));
        QVERIFY(warning->text().isEmpty());
        QCOMPARE(preview(), -1);
        QCOMPARE(warning->text(), QStringLiteral("Data incompleta: 15/12/____ (dia, mês e ano)"));

        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(date, QStringLiteral("15122026"));
        QVERIFY(warning->text().isEmpty());
        QCOMPARE(date->date(), DemoDay);
        // Eight digits give the demo day, and the run's parameters carry that day and produce
        // rows.
        QVERIFY(preview() > 1);
        QCOMPARE(m_dialog->report().parameters().dataAbate, DemoDay);
        QVERIFY(m_dialog->report().run().hasRows());
    }

    // A day without rows: one blank page, and the status line says there is nothing.
    void dayWithoutRowsSaysSo()
    {
        openDialog(Dialect::Sqlite);
        chooseLine(101);
        dateEdit()->setDate(QDate(2020, 1, 14));
        QString status;
        const int pages = preview([&](forms::TCF_Preview7 *window) {
            auto *label = window->findChild<QLabel *>(QStringLiteral("L_Status"));
            QVERIFY(label);
            R01_TRY_VERIFY(label->text().contains(QStringLiteral("Nenhum registro")));
            status = label->text();
            const QString folder = screenshotFolder();
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(window->grab().save(QDir(folder).filePath(QStringLiteral("r01-preview-no-rows.png"))));
        });
        // An empty run gives exactly one page.
        QCOMPARE(pages, 1);
        QVERIFY2(status.endsWith(QStringLiteral("Nenhum registro para a linha 101 em 14/01/2020")), qPrintable(status));
    }

    // A company name too wide for the page header's field is cut on every page: the
    // preview's status line counts it once, and its list names it by the label the page
    // prints ("Empresa") with the pages where it was cut and the whole name.
    void cutCompanyNameIsListedOnceUnderItsLabel()
    {
        // Long enough to be cut in the page header's company field.
        const QString longName = QStringLiteral("Frigorífico Alfa Indústria e Comércio de Carnes do Vale do Paranapanema e Região Ltda");
        data::Connection &db = owner(Dialect::Sqlite);
        const auto rename = [&db](const QString &name) {
            data::Query update(db, hostdbtest::both({QStringLiteral("update talvo_fis.empresa set razao_social = :nome where codigo_empresa = 1")}));
            update.setText(QStringLiteral("nome"), name);
            update.execute();
        };
        // The current name is read first so that Restore can write it back.
        const QString oldName = [&db] {
            data::Query query(db, hostdbtest::both({QStringLiteral("select razao_social from talvo_fis.empresa where codigo_empresa = 1")}));
            query.open();
            return query.field(QStringLiteral("RAZAO_SOCIAL")).asString();
        }();
        QVERIFY(!oldName.isEmpty());
        struct Restore
        {
            std::function<void()> undo;
            ~Restore() { undo(); }
        } restore{[&rename, &oldName] { rename(oldName); }};
        // The rename comes after Restore is built, so it is undone even when a later check fails.
        rename(longName);

        openDialog(Dialect::Sqlite);
        dateEdit()->setDate(DemoDay);
        QString summary;
        QStringList rows;
        const int pages = preview([&](forms::TCF_Preview7 *window) {
            auto *button = window->findChild<QToolButton *>(QStringLiteral("B_TextosCortados"));
            QVERIFY(button && button->isVisible());
            summary = button->text();
            // The inner callback answers the cut-texts list the button opens. It reads three
            // columns from each row, grabs a screenshot and rejects the list.
            const testsupport::ScopedSingleShot inList([&] {
                auto *list = window->findChild<forms::CutTextsDialog *>();
                QVERIFY(list && list->isVisible());
                auto *table = list->findChild<QTableWidget *>(QStringLiteral("TW_TextosCortados"));
                for (int row = 0; row < table->rowCount(); ++row)
                    rows << QStringLiteral("%1|%2|%3").arg(table->item(row, 0)->text(), table->item(row, 1)->text(),
                                                          table->item(row, 2)->text());
                const QString folder = screenshotFolder();
                QVERIFY(QDir().mkpath(folder));
                QVERIFY(list->grab().save(QDir(folder).filePath(QStringLiteral("r01-cut-texts.png"))));
                list->reject();
            });
            QTest::mouseClick(button, Qt::LeftButton);
        });
        QVERIFY2(pages > 2, qPrintable(QString::number(pages)));
        QCOMPARE(summary, QStringLiteral("1 texto cortado"));
        // One row: the label "Empresa", the pages from 1 to the count joined by an en dash, and "1
        // - " followed by the whole name.
        QCOMPARE(rows, QStringList{QStringLiteral("Empresa|1–%1|1 - %2").arg(pages).arg(longName)});
    }

    void emptyLineListGivesOneBlankPage_data() { testsupport::addEngineRows(); }
    void emptyLineListGivesOneBlankPage()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        // With no visible line the key is 0, yet a run still gives one blank page with no rows and
        // no emission date.
        openDialog(dialect, OutsiderUser);
        QCOMPARE(lineList()->count(), 0);
        QCOMPARE(lineList()->currentText(), QString());
        QCOMPARE(m_dialog->lineKeyValue(), qint64(0));
        dateEdit()->setDate(DemoDay);
        QCOMPARE(preview(), 1);
        QVERIFY(!errorBox());
        QVERIFY(!m_dialog->report().run().hasRows());
        QVERIFY(!m_dialog->report().ImprimiDataEmissao());
    }

    void emissionDateFollowsTheSelectedLinesCompany_data()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<double>("line");
        QTest::addColumn<bool>("printed");
        for (Dialect d : testsupport::engines()) {
            const QByteArray e = testsupport::engineName(d).toLatin1();
            QTest::addRow("%s/company-1-prints-the-emission-date", e.constData()) << d << 101.0 << true;
            // A line of company 2 while company 1 is current expects no emission date.
            QTest::addRow("%s/company-2-line-with-company-1-current-does-not", e.constData()) << d << 201.0 << false;
        }
    }

    void emissionDateFollowsTheSelectedLinesCompany()
    {
        QFETCH(Dialect, dialect);
        QFETCH(double, line);
        QFETCH(bool, printed);
        R01_REQUIRE_ENGINE(dialect);
        openDialog(dialect); // company 1 current
        chooseLine(line);
        dateEdit()->setDate(DemoDay);
        // The line number is part of the file name, so the two rows of one engine write separate
        // files.
        const QString path = pdfPath(QStringLiteral("emission-%1-%2").arg(testsupport::engineName(dialect)).arg(line));
        QVERIFY(printToPdf(path));
        QVERIFY(!errorBox());
        QCOMPARE(m_dialog->report().ImprimiDataEmissao(), printed);
        const QStringList pages = pdfPages(path);
        QVERIFY(!pages.isEmpty());
        // "Emissão:" must appear on every page when printed is true and on none when it is false.
        for (int i = 0; i < pages.size(); ++i)
            QVERIFY2(pages.at(i).contains(QStringLiteral("Emissão:")) == printed, qPrintable(QStringLiteral("page %1").arg(i + 1)));
    }

    void secondRunKeepsLogoAndRecomputes_data() { testsupport::addEngineRows(); }
    void secondRunKeepsLogoAndRecomputes()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        openDialog(dialect);
        dateEdit()->setDate(DemoDay);
        // logoTag goes from 0 to 1 on the first run, once the logo has been read.
        QCOMPARE(m_dialog->report().logoTag(), 0);
        const QString firstPath = pdfPath(QStringLiteral("first-run-") + testsupport::engineName(dialect));
        QVERIFY(printToPdf(firstPath));
        QCOMPARE(m_dialog->report().logoTag(), 1);
        const QStringList firstPages = pdfPages(firstPath);
        QVERIFY(!firstPages.isEmpty());
        for (const QString &page : firstPages)
            QVERIFY(page.contains(QStringLiteral("Emissão:")));
        const QImage firstLogo = m_dialog->report().logo();
        QVERIFY(!firstLogo.isNull());
        QVERIFY(m_dialog->report().ImprimiDataEmissao());
        // The scratch rows the first run left on the session, to compare with the second run's.
        const QStringList staged = reportdatatest::scratchRows(session());
        QVERIFY(!staged.isEmpty());

        // Between the runs: the company loses its logo and its emission date, and the
        // staged rows are cleared.
        data::Connection &db = owner(dialect);
        // Writes the logo back as BMP and the emission flag back as 1. Exceptions are caught and
        // logged, because an exception leaving a destructor ends the program.
        struct Restore
        {
            data::Connection &db;
            QImage logo;
            ~Restore()
            {
                try {
                    data::Query update(db, hostdbtest::both({QStringLiteral("update talvo_fis.empresa set logotipo = :logo where codigo_empresa = 1")}));
                    QByteArray bmp;
                    QBuffer buffer(&bmp);
                    buffer.open(QIODevice::WriteOnly);
                    logo.save(&buffer, "BMP");
                    update.setBlob(QStringLiteral("logo"), bmp);
                    update.execute();
                    execute(db, hostdbtest::both({QStringLiteral("update talvo_pec.parametros set data_emissao_relatorio = 1 where codigo_empresa = 1")}));
                } catch (const std::exception &error) {
                    qWarning("restoring the demo company failed: %s", error.what());
                }
            }
        } restore{db, firstLogo};
        // On the owner's connection the logo is set to null and the emission flag to 0.
        execute(db, hostdbtest::both({QStringLiteral("update talvo_fis.empresa set logotipo = null where codigo_empresa = 1")}));
        execute(db, hostdbtest::both({QStringLiteral("update talvo_pec.parametros set data_emissao_relatorio = 0 where codigo_empresa = 1")}));
        // The session's scratch rows are cleared, which the next line checks.
        data::LimpaClausulaIn(session(), 4);
        QVERIFY(reportdatatest::scratchRows(session()).isEmpty());

        const QString path = pdfPath(QStringLiteral("second-run-") + testsupport::engineName(dialect));
        QVERIFY(printToPdf(path)); // the same print dialog, a new file
        QVERIFY(!errorBox());
        QCOMPARE(m_dialog->report().logoTag(), 1);
        // The logo is not read again, so the database's null does not reach the second run.
        QCOMPARE(m_dialog->report().logo(), firstLogo); // not read again
        // The emission flag, by contrast, is read again for each run.
        QVERIFY(!m_dialog->report().ImprimiDataEmissao());
        // The second run stages the same rows as the first.
        QCOMPARE(reportdatatest::scratchRows(session()), staged);
        const QStringList pages = pdfPages(path);
        QVERIFY(!pages.isEmpty());
        for (const QString &page : pages)
            QVERIFY(!page.contains(QStringLiteral("Emissão:")));
        const QString images = tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
        // Counts the " image " entries pdfimages lists, one per page.
        QVERIFY2(images.count(QStringLiteral(" image ")) == pages.size(), qPrintable(images)); // the logo on every page
    }

    void everyNumberChangesOnlyTheGuides_data() { testsupport::addEngineRows(); }
    void everyNumberChangesOnlyTheGuides()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        openDialog(dialect);
        dateEdit()->setDate(DemoDay);
        QVERIFY(preview() > 0);
        const QStringList byRange = reportdatatest::reportRows(m_dialog->report().run().rows());
        const QStringList stagedByRange = reportdatatest::scratchRows(session());

        // The "every number" choice must change only the guide column of the rows.
        QTest::mouseClick(child<QRadioButton>("RbGTANumeroSerie"), Qt::LeftButton);
        QVERIFY(child<QRadioButton>("RbGTANumeroSerie")->isChecked());
        QVERIFY(preview() > 0);
        const QStringList everyNumber = reportdatatest::reportRows(m_dialog->report().run().rows());
        // The staged scratch rows are the same under both choices.
        QCOMPARE(reportdatatest::scratchRows(session()), stagedByRange);

        // GTA's index among the fifteen columns of reportRows, counting from 0.
        constexpr int GuidesColumn = 12;
        QCOMPARE(everyNumber.size(), byRange.size());
        int changedGuides = 0;
        // Each row without its GTA field must stay equal, and at least one GTA must change.
        for (int i = 0; i < byRange.size(); ++i) {
            QStringList a = byRange.at(i).split(QLatin1Char('|'));
            QStringList b = everyNumber.at(i).split(QLatin1Char('|'));
            if (a.at(GuidesColumn) != b.at(GuidesColumn))
                ++changedGuides;
            a.removeAt(GuidesColumn);
            b.removeAt(GuidesColumn);
            QCOMPARE(b, a);
        }
        QVERIFY(changedGuides > 0);
    }

    void showWithoutDatabaseShowsTheErrorBox()
    {
        data::Connection &connection = session();
        connection.close();
        // A file in a folder that does not exist, so the session fails to open when the dialog
        // shows.
        connection.setParam(QLatin1String(data::Connection::DatabaseParam), m_dir.filePath(QStringLiteral("no/such/folder/r01.sqlite")));
        m_dialog = std::make_unique<TF_RMonitoramentoDiarioRastreabilidadeV6>(m_module->DBXConnection());
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get(), testsupport::EventWaitMs));
        QMessageBox *box = errorBox();
        QVERIFY(box);
        QVERIFY(!box->text().isEmpty());
        QCOMPARE(dateEdit()->date(), QDate::currentDate()); // set before the list failed
        QCOMPARE(lineList()->count(), 0);
        QCOMPARE(m_dialog->lineKeyValue(), qint64(0));
        QVERIFY(m_dialog->isVisible());
    }

    void databaseErrorEndsTheRunAndTheDialogStaysUsable_data() { testsupport::addEngineRows(); }
    void databaseErrorEndsTheRunAndTheDialogStaysUsable()
    {
        QFETCH(Dialect, dialect);
        R01_REQUIRE_ENGINE(dialect);
        openDialog(dialect);
        dateEdit()->setDate(DemoDay);
        // The scratch table goes away under the session: the staging step fails.
        if (dialect == Dialect::Sqlite)
            session().executeScript(QStringLiteral("drop table temp.talvo__clausula_in;"));
        else
            owner(dialect).executeScript(QStringLiteral("alter view talvo.clausula_in rename to clausula_in_fora;"));
        const int pages = preview();
        // The view is renamed back right after the run, before any check can return early.
        if (dialect == Dialect::Postgres)
            owner(dialect).executeScript(QStringLiteral("alter view talvo.clausula_in_fora rename to clausula_in;"));
        QCOMPARE(pages, -1); // no preview
        QMessageBox *box = errorBox();
        QVERIFY(box);
        QVERIFY2(box->text().contains(QStringLiteral("clausula_in"), Qt::CaseInsensitive), qPrintable(box->text()));
        box->close();
        // Delivers pending deferred deletions, so a box released on close is gone before
        // errorBox() is asked again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (dialect == Dialect::Sqlite) { // a new session makes its scratch table again
            session().close();
            session().open();
        }
        QVERIFY(preview() > 0); // the guard was reset
        QVERIFY(!errorBox());
    }
};

void TestR01Dialog::typedKeysGiveTheRunsDate_data()
{
    QTest::addColumn<FieldStart>("start");
    QTest::addColumn<QString>("clipboard");
    // Typed text, with {Key} for a key that types nothing or edits, {Shift} and the like
    // for a lone modifier pressed and released, {Ctrl+V} and {MenuPaste} for a paste.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("messageAfterKeys");
    QTest::addColumn<RunWay>("way");
    QTest::addColumn<QDate>("ran"); // invalid: refused
    QTest::addColumn<QString>("messageAfterRun");

    // none means no message and refused means no run.
    const QString none;
    const QDate refused;
    const QDate fifthOfSeptember(2026, 9, 5);
    const QDate fifthOfJanuary(2026, 1, 5);
    const QString invalid = QStringLiteral("Data inválida: 31/02/2026 não existe");
    // The field starts at 15/11/2026.
    QTest::newRow("alt-v-refuses-a-day-that-does-not-exist")
        << FieldStart::Tab << none << "31/02/2026" << "31/02/2026" << invalid << RunWay::AltV << refused << invalid;
    // Two digits of year leave two blanks.
    QTest::newRow("alt-v-refuses-an-unfinished-date")
        << FieldStart::Tab << none << "05/01/26" << "05/01/26__" << none << RunWay::AltV << refused << "Data incompleta: 05/01/26__ (dia, mês e ano)";
    QTest::newRow("alt-i-refuses-a-day-that-does-not-exist")
        << FieldStart::Backtab << none << "31022026" << "31/02/2026" << invalid << RunWay::AltI << refused << invalid;
    QTest::newRow("click-refuses-an-unfinished-date")
        << FieldStart::Backtab << none << "0501" << "05/01/____" << none << RunWay::ClickVisualiza << refused << "Data incompleta: 05/01/____ (dia, mês e ano)";
    // A click at the start then "3" overwrites the day's first digit, giving day 35.
    QTest::newRow("print-click-refuses-a-day-typed-over")
        << FieldStart::ClickAtStart << none << "3" << "35/11/2026" << "Data inválida: 35/11/2026 não existe" << RunWay::ClickImprime << refused
        << "Data inválida: 35/11/2026 não existe";
    // With the whole field selected, one digit replaces everything and leaves the rest blank.
    QTest::newRow("menu-refuses-an-unfinished-date")
        << FieldStart::SelectAll << none << "1" << "1_/__/____" << none << RunWay::MenuVisualiza << refused << "Data incompleta: 1_/__/____ (dia, mês e ano)";
    // Leaving an incomplete date by Shift+Tab shows the warning at once and keeps the focus, as
    // Tab does.
    QTest::newRow("shift-tab-refuses-an-unfinished-date-like-tab")
        << FieldStart::Tab << none << "0501{Shift+Tab}" << "05/01/____" << "Data incompleta: 05/01/____ (dia, mês e ano)" << RunWay::AltV << refused
        << "Data incompleta: 05/01/____ (dia, mês e ano)";
    QTest::newRow("enter-refuses-an-unfinished-date")
        << FieldStart::Tab << none << "0501{Enter}" << "05/01/____" << "Data incompleta: 05/01/____ (dia, mês e ano)" << RunWay::AltI << refused
        << "Data incompleta: 05/01/____ (dia, mês e ano)";

    // Keys that type nothing must neither blank nor move the digits typed around them.
    QTest::newRow("lone-shift-keeps-the-digits") << FieldStart::Tab << none << "0501{Shift}2026" << "05/01/2026" << none << RunWay::AltV << fifthOfJanuary << none;
    QTest::newRow("lone-alt-keeps-the-digits") << FieldStart::Tab << none << "05{Alt}01{Alt}2026" << "05/01/2026" << none << RunWay::AltI << fifthOfJanuary << none;
    QTest::newRow("lone-altgr-keeps-the-digits") << FieldStart::Backtab << none << "0501{AltGr}2026" << "05/01/2026" << none << RunWay::AltV << fifthOfJanuary << none;
    QTest::newRow("num-lock-and-caps-lock-keep-the-digits")
        << FieldStart::Tab << none << "05{NumLock}01{CapsLock}2026" << "05/01/2026" << none << RunWay::ClickVisualiza << fifthOfJanuary << none;
    QTest::newRow("ctrl-and-super-keep-the-digits")
        << FieldStart::SelectAll << none << "05{Ctrl}01{Super}2026" << "05/01/2026" << none << RunWay::AltV << fifthOfJanuary << none;
    QTest::newRow("dead-key-types-nothing") << FieldStart::Tab << none << "0501{Dead}2026" << "05/01/2026" << none << RunWay::AltV << fifthOfJanuary << none;

    // A slash after one digit pads the day and the month with a zero.
    QTest::newRow("slash-after-one-digit") << FieldStart::Tab << none << "5/9/2026" << "05/09/2026" << none << RunWay::AltV << fifthOfSeptember << none;
    QTest::newRow("with-slashes") << FieldStart::Backtab << none << "05/09/2026" << "05/09/2026" << none << RunWay::AltI << fifthOfSeptember << none;
    QTest::newRow("digits-only") << FieldStart::SelectAll << none << "05092026" << "05/09/2026" << none << RunWay::ClickImprime << fifthOfSeptember << none;
    QTest::newRow("slashes-typed-over-the-date") << FieldStart::ClickAtStart << none << "5/9/2026" << "05/09/2026" << none << RunWay::AltV << fifthOfSeptember << none;
    QTest::newRow("digits-typed-over-the-date") << FieldStart::ClickAtStart << none << "05092026" << "05/09/2026" << none << RunWay::MenuVisualiza << fifthOfSeptember << none;
    // The click in the middle puts the cursor at 3, before the month's first digit, and Delete
    // blanks that digit.
    QTest::newRow("delete-blanks-the-digit-under-the-cursor")
        << FieldStart::ClickInMiddle << none << "{Delete}" << "15/_1/2026" << none << RunWay::AltV << refused << "Data incompleta: 15/_1/2026 (dia, mês e ano)";
    QTest::newRow("delete-then-a-digit-in-its-place")
        << FieldStart::ClickInMiddle << none << "{Delete}0" << "15/01/2026" << none << RunWay::AltV << QDate(2026, 1, 15) << none;
    // The click at the end puts the cursor at 10. Backspace blanks the year's last digit, and the
    // 5 typed fills it, giving year 2025.
    QTest::newRow("backspace-blanks-the-digit-before-the-cursor")
        << FieldStart::ClickAtEnd << none << "{Backspace}5" << "15/11/2025" << none << RunWay::AltV << QDate(2025, 11, 15) << none;
    QTest::newRow("typing-overwrites-the-month") << FieldStart::ClickInMiddle << none << "12" << "15/12/2026" << none << RunWay::AltI << QDate(2026, 12, 15) << none;
    QTest::newRow("left-arrow-keeps-the-digits-typed")
        << FieldStart::SelectAll << none << "0501{Left}{Left}122026" << "05/12/2026" << none << RunWay::AltV << QDate(2026, 12, 5) << none;
    QTest::newRow("home-goes-to-the-day") << FieldStart::Tab << none << "05092026{Home}1" << "15/09/2026" << none << RunWay::AltV << QDate(2026, 9, 15) << none;
    // The ninth digit finds no blank left and is ignored.
    QTest::newRow("ninth-digit-refused") << FieldStart::Tab << none << "050920261" << "05/09/2026" << none << RunWay::AltV << fifthOfSeptember << none;
    QTest::newRow("ctrl-z-undoes-a-digit-typed-over")
        << FieldStart::ClickInMiddle << none << "12{Ctrl+Z}" << "15/11/2026" << none << RunWay::AltV << QDate(2026, 11, 15) << none;
    QTest::newRow("ctrl-z-undoes-a-paste") << FieldStart::Tab << "05092026" << "{Ctrl+V}{Ctrl+Z}" << "15/11/2026" << none << RunWay::AltV << QDate(2026, 11, 15) << none;
    QTest::newRow("double-click-marks-the-day") << FieldStart::DoubleClickOnDay << none << "05" << "05/11/2026" << none << RunWay::AltV << QDate(2026, 11, 5) << none;
    QTest::newRow("tab-leaves-with-the-date") << FieldStart::Tab << none << "05092026{Tab}" << "05/09/2026" << none << RunWay::AltV << fifthOfSeptember << none;

    QTest::newRow("paste-with-slashes") << FieldStart::Tab << "5/9/2026" << "{Ctrl+V}" << "05/09/2026" << none << RunWay::AltV << fifthOfSeptember << none;
    QTest::newRow("paste-with-spaces-around")
        << FieldStart::ClickAtEnd << " 05/09/2026 " << "{Shift+Insert}" << "05/09/2026" << none << RunWay::AltV << fifthOfSeptember << none;
    QTest::newRow("paste-with-dots") << FieldStart::ClickInMiddle << "05.09.2026" << "{Ctrl+V}" << "05/09/2026" << none << RunWay::AltI << fifthOfSeptember << none;
    QTest::newRow("paste-with-dashes-from-the-menu")
        << FieldStart::Tab << "05-09-2026" << "{MenuPaste}" << "05/09/2026" << none << RunWay::AltV << fifthOfSeptember << none;
    QTest::newRow("paste-digits-only") << FieldStart::SelectAll << "05092026" << "{Ctrl+V}" << "05/09/2026" << none << RunWay::AltV << fifthOfSeptember << none;
    // A paste that is no date leaves the field, shows its message, and the run goes ahead with the
    // starting day.
    QTest::newRow("paste-of-no-date-leaves-the-date")
        << FieldStart::Tab << "amanhã" << "{Ctrl+V}" << "15/11/2026" << "O texto colado não é uma data (dia/mês/ano): amanhã" << RunWay::AltV
        << QDate(2026, 11, 15) << none;
    // A failed paste after typing keeps the typed digits, so the run is refused as incomplete.
    QTest::newRow("paste-of-no-date-leaves-the-typing")
        << FieldStart::Tab << "5/9" << "0501{MenuPaste}" << "05/01/____" << "O texto colado não é uma data (dia/mês/ano): 5/9" << RunWay::AltV << refused
        << "Data incompleta: 05/01/____ (dia, mês e ano)";
}

void TestR01Dialog::typedKeysGiveTheRunsDate()
{
    QFETCH(FieldStart, start);
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, messageAfterKeys);
    QFETCH(RunWay, way);
    QFETCH(QDate, ran);
    QFETCH(QString, messageAfterRun);

    // cleanup() resets the dialog after every row, so each row opens a new one.
    if (!m_dialog || !m_dialog->isVisible())
        openDialog(Dialect::Sqlite);
    QApplication::setActiveWindow(m_dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get(), testsupport::EventWaitMs));
    forms::DateEdit *date = dateEdit();
    auto *warning = child<QLabel>("lblAvisoData");
    auto *byRange = child<QRadioButton>("rbGTAFaixa");
    // Every row starts from the same day and sets its own clipboard text, which may be empty.
    date->setDate(QDate(2026, 11, 15));
    QApplication::clipboard()->setText(clipboard);
    // A PDF file, so a print that is accepted still reaches no printer.
    m_dialog->printer().setOutputFormat(QPrinter::PdfFormat);
    m_dialog->printer().setOutputFileName(pdfPath(QStringLiteral("never-printed")));

    // Where a click puts the cursor: before the text's character at position.
    const auto pointAt = [date](int position) {
        date->setCursorPosition(position);
        return date->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    };
    const QPoint atStart = pointAt(0), inMiddle = pointAt(3), atEnd = pointAt(10), onDay = pointAt(1);
    // Every start is made from the line list.
    lineList()->setFocus();
    switch (start) {
    case FieldStart::Tab:
        QTest::keyClick(lineList(), Qt::Key_Tab);
        break;
    case FieldStart::Backtab:
        byRange->setFocus();
        QTest::keyClick(byRange, Qt::Key_Tab, Qt::ShiftModifier);
        break;
    case FieldStart::ClickAtStart:
    case FieldStart::ClickInMiddle:
    case FieldStart::ClickAtEnd: {
        const QPoint at = start == FieldStart::ClickAtStart ? atStart : start == FieldStart::ClickInMiddle ? inMiddle : atEnd;
        QTest::mouseClick(date, Qt::LeftButton, {}, at);
        // The click must leave the cursor where its point was taken.
        QCOMPARE(date->cursorPosition(), start == FieldStart::ClickAtStart ? 0 : start == FieldStart::ClickInMiddle ? 3 : 10);
        break;
    }
    case FieldStart::SelectAll:
        QTest::keyClick(lineList(), Qt::Key_Tab);
        // End first, then Ctrl+A selects the whole field.
        QTest::keyClick(date, Qt::Key_End);
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        break;
    case FieldStart::DoubleClickOnDay:
        QTest::mouseDClick(date, Qt::LeftButton, {}, onDay);
        // A double click on the day selects it along with its slash.
        QCOMPARE(date->selectedText(), QStringLiteral("15/"));
        break;
    }
    QVERIFY(date->hasFocus());

    // Matches either a {name} or a run of text without '{': "0501{Shift}2026" gives "0501",
    // "Shift" and "2026".
    static const QRegularExpression token(QStringLiteral("\\{([^}]+)\\}|([^{]+)"));
    for (const QRegularExpressionMatch &match : token.globalMatch(keys)) {
        // The focused widget is read again for each token, because Tab and Enter can move it.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        const QString name = match.captured(1);
        if (name.isEmpty()) {
            QTest::keyClicks(focused, match.captured(2));
            continue;
        }
        static const QHash<QString, Qt::Key> loneKeys{{QStringLiteral("Shift"), Qt::Key_Shift},       {QStringLiteral("Ctrl"), Qt::Key_Control},
                                                      {QStringLiteral("Alt"), Qt::Key_Alt},           {QStringLiteral("AltGr"), Qt::Key_AltGr},
                                                      {QStringLiteral("Super"), Qt::Key_Super_L},     {QStringLiteral("NumLock"), Qt::Key_NumLock},
                                                      {QStringLiteral("CapsLock"), Qt::Key_CapsLock}, {QStringLiteral("Dead"), Qt::Key_Dead_Acute}};
        static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> clicks{
            {QStringLiteral("Left"), {Qt::Key_Left, Qt::NoModifier}},         {QStringLiteral("Home"), {Qt::Key_Home, Qt::NoModifier}},
            {QStringLiteral("Delete"), {Qt::Key_Delete, Qt::NoModifier}},     {QStringLiteral("Backspace"), {Qt::Key_Backspace, Qt::NoModifier}},
            {QStringLiteral("Tab"), {Qt::Key_Tab, Qt::NoModifier}},           {QStringLiteral("Shift+Tab"), {Qt::Key_Backtab, Qt::ShiftModifier}},
            {QStringLiteral("Enter"), {Qt::Key_Return, Qt::NoModifier}},      {QStringLiteral("Ctrl+Z"), {Qt::Key_Z, Qt::ControlModifier}},
            {QStringLiteral("Ctrl+V"), {Qt::Key_V, Qt::ControlModifier}},     {QStringLiteral("Shift+Insert"), {Qt::Key_Insert, Qt::ShiftModifier}}};
        if (loneKeys.contains(name)) {
            // Pressed and released alone, typing no text (Qt Test's own key table lacks AltGr).
            QTest::sendKeyEvent(QTest::Press, focused, loneKeys.value(name), QString(), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, focused, loneKeys.value(name), QString(), Qt::NoModifier);
        } else if (clicks.contains(name)) {
            // Named keys with their modifiers, sent as a press and a release.
            QTest::keyClick(focused, clicks.value(name).first, clicks.value(name).second);
        } else if (name == QLatin1String("MenuPaste")) {
            // The field's own context menu, "Colar" chosen in it.
            bool pasted = false;
            const testsupport::ScopedSingleShot inMenu([&pasted] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction *action : menu->actions()) {
                    // Picks the paste item by its text, which includes the accelerator and a tab
                    // before the shortcut.
                    if (action->text().startsWith(QStringLiteral("C&olar\t"))) {
                        action->trigger();
                        pasted = true;
                    }
                }
                menu->close();
            });
            // The field's own context menu, opened at the middle point.
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, inMiddle, date->mapToGlobal(inMiddle));
            QApplication::sendEvent(date, &menuEvent);
            QVERIFY(pasted);
            // The offscreen platform leaves no window active after a popup; a desktop
            // gives the activation back to the dialog.
            QApplication::setActiveWindow(m_dialog.get());
            QVERIFY(QTest::qWaitForWindowActive(m_dialog.get(), testsupport::EventWaitMs));
        } else {
            // A token missing from both tables ends the row as a failure.
            QFAIL(qPrintable(QStringLiteral("no such key in the table: ") + name));
        }
    }
    QCOMPARE(date->displayText(), shown);
    QCOMPARE(warning->text(), messageAfterKeys);
    // A refused date must keep the focus on the field.
    if (!ran.isValid())
        R01_TRY_VERIFY(date->hasFocus()); // nothing takes the focus from a text that is no date

    // The run, with a watch on the windows it opens: the preview waits for its pages,
    // the print dialog is cancelled; either way the day the run was given is noted.
    QString opened;
    QDate given;
    // A repeating timer, because the run opens either a preview or a print dialog at a moment the
    // test cannot know. A preview counts only once its source has finished.
    QTimer watch;
    connect(&watch, &QTimer::timeout, m_dialog.get(), [&] {
        if (auto *preview = m_dialog->findChild<forms::TCF_Preview7 *>(); preview && preview->isVisible()) {
            engine::PageSource *source = preview->viewer()->report();
            if (!source || !source->isFinished())
                return;
            opened = QStringLiteral("preview");
            given = m_dialog->report().parameters().dataAbate;
            preview->close();
        } else if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            opened = QStringLiteral("print");
            given = m_dialog->report().parameters().dataAbate;
            dialog->reject();
        }
    });
    watch.start(10);
    auto *visualiza = child<QToolButton>("B_Visualiza");
    auto *imprime = child<QToolButton>("B_Imprime");
    // Keys go to the focused widget, or to the dialog when nothing has focus.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_dialog.get();
    switch (way) {
    case RunWay::AltV:
    case RunWay::AltI:
        // The buttons' accelerators, through the shortcut system as a person's keys go.
        QTest::keyClick(target, way == RunWay::AltV ? Qt::Key_V : Qt::Key_I, Qt::AltModifier);
        // Waits until neither button is still drawn pressed.
        R01_TRY_VERIFY(!visualiza->isDown() && !imprime->isDown());
        break;
    case RunWay::ClickVisualiza:
        QTest::mouseClick(visualiza, Qt::LeftButton);
        break;
    case RunWay::ClickImprime:
        QTest::mouseClick(imprime, Qt::LeftButton);
        break;
    case RunWay::MenuVisualiza:
        // The Visualiza menu action, triggered directly.
        m_dialog->findChild<QAction *>(QStringLiteral("Visualiza1"))->trigger();
        break;
    }
    // Pending events are drained before the watch stops, so a window the run opened is seen by the
    // watch.
    testsupport::drainEvents();
    watch.stop();

    // A refused run opens nothing and leaves the field, the message and the focus as they were.
    if (!ran.isValid()) {
        QCOMPARE(opened, QString());
        QVERIFY(date->hasFocus());
        QCOMPARE(date->displayText(), shown);
        QCOMPARE(warning->text(), messageAfterRun);
        QVERIFY(!errorBox());
        return;
    }
    // The print ways must open the print dialog and the others the preview. Either way the day the
    // run was given must equal ran and the field's date.
    const bool printed = way == RunWay::AltI || way == RunWay::ClickImprime;
    QCOMPARE(opened, printed ? QStringLiteral("print") : QStringLiteral("preview"));
    QCOMPARE(given, ran);
    QCOMPARE(date->date(), ran);
    QCOMPARE(warning->text(), messageAfterRun);
    QVERIFY(!errorBox());
}

// Creates the application and runs the test class. The moc include is needed because Q_OBJECT is
// declared in this .cpp file.
QTEST_MAIN(TestR01Dialog)
#include "tst_r01dialog.moc"
