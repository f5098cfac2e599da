/*
 * Shows a composed report in a modal, maximised window: Execute binds a ReportViewer to the
 * caller's PageSource, runs the dialog and unbinds it on the way out. The first entry into the
 * page field composes the report; FormShow, run on each programmatic show, focuses that field and
 * resets the Executed flag. The page field's keys move the view through a key table, the zoom
 * list's items carry their viewer setting as item data, and the viewer's signals keep the page
 * field, status line, print commands and cut-text button up to date. Errors from composing, typed
 * pages and the viewer are shown from a zero-delay timer, after the handler that found them
 * returns.
 */
#include "forms/tcf_preview7.h"

#include "ui_tcf_preview7.h"

#include "engine/cuttextgroup.h"
#include "engine/pagesource.h"
#include "forms/cuttextsdialog.h"
#include "forms/errorbox.h"
#include "forms/exportsaver.h"
#include "forms/findbar.h"
#include "forms/navytext.h"
#include "forms/reportviewer.h"
#include "forms/screenfont.h"
#include "forms/messages.h"
#include "controls/windowlanguage.h"
#include "data/productlanguage.h"

#include <QDir>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <cmath>
#include <exception>
#include <iterator>
#include <limits>

// The window's images are resources of this static library, registered by hand.
static void initFormsResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stands at global scope.
    Q_INIT_RESOURCE(forms);
}

namespace forms {

namespace {

enum class Glyph { First, Prior, Next, Last };

// The page buttons' images: triangles, and a bar for the first and last page.
QIcon pageIcon(Glyph glyph, const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const bool left = glyph == Glyph::First || glyph == Glyph::Prior;
    QPainterPath triangle;
    // Both triangles are 10 px tall (y 3 to 13) with their tip at y 8; the right-pointing one
    // mirrors the left one about x 8 (x 12, 12, 5 become 4, 4, 11).
    if (left) {
        triangle.moveTo(12, 3);
        triangle.lineTo(12, 13);
        triangle.lineTo(5, 8);
    } else {
        triangle.moveTo(4, 3);
        triangle.lineTo(4, 13);
        triangle.lineTo(11, 8);
    }
    painter.drawPath(triangle);
    // The bar stands beyond the tip: x 2.5 to 4.5 before the First tip at x 5, and x 11.5 to 13.5
    // after the Last tip at x 11.
    if (glyph == Glyph::First)
        painter.drawRect(QRectF(2.5, 3, 2, 10));
    else if (glyph == Glyph::Last)
        painter.drawRect(QRectF(11.5, 3, 2, 10));
    // Painting ends before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

// What each item of AdrockComboBox1 sets on the viewer, in list order; the items carry
// it as their data, so that a choice never depends on the text shown.
struct ZoomChoice
{
    ReportViewer::ZoomSetting setting;
    // Zero and ignored for PageWidth and WholePage.
    int percent; // for ZoomSetting::Percentage
};

// The order must match the items of AdrockComboBox1 in the form; the constructor asserts that the
// counts agree.
constexpr ZoomChoice zoomChoices[] = {
    {ReportViewer::ZoomSetting::PageWidth, 0},    // "Largura da Página"
    {ReportViewer::ZoomSetting::WholePage, 0},    // "Página Inteira"
    {ReportViewer::ZoomSetting::Percentage, 100}, // "Tamanho Normal"
    {ReportViewer::ZoomSetting::Percentage, 10},  // "10%"
    {ReportViewer::ZoomSetting::Percentage, 25},  // "25%"
    {ReportViewer::ZoomSetting::Percentage, 50},  // "50%"
    {ReportViewer::ZoomSetting::Percentage, 75},  // "75%"
    {ReportViewer::ZoomSetting::Percentage, 100}, // "100%"
    {ReportViewer::ZoomSetting::Percentage, 150}, // "150%"
};

// Two roles per item: the zoom setting and its percentage.
constexpr int ZoomSettingRole = Qt::UserRole;
constexpr int ZoomPercentRole = Qt::UserRole + 1;

// How the keys of the page box move the view. PageUp and PageDown scroll by ten steps and
// turn the page at its top or bottom; Home and End go to the page's top or bottom, with
// Ctrl alone to the first or last page; the arrows scroll by one step.
void scrollUpOrPriorPage(ReportViewer &viewer, bool)
{
    QScrollBar *vertical = viewer.verticalScrollBar();
    // The scroll bar clamps to its range: at value 25 with step 10, the new value of -75 lands on
    // 0.
    if (vertical->value() != 0) {
        vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        return;
    }
    // priorPage returns nothing, so comparing page numbers is how this tells whether an earlier
    // page existed.
    const int before = viewer.absolutePageNo();
    viewer.priorPage();
    if (viewer.absolutePageNo() != before) // at the first page the view stays put
        vertical->setValue(vertical->maximum());
}

void scrollDownOrNextPage(ReportViewer &viewer, bool)
{
    QScrollBar *vertical = viewer.verticalScrollBar();
    // Below the maximum, scroll down ten steps, clamped at the maximum; only a view already at the
    // bottom turns the page.
    if (vertical->value() != vertical->maximum()) {
        vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        return;
    }
    const int before = viewer.absolutePageNo();
    viewer.nextPage();
    if (viewer.absolutePageNo() != before) // at the last page the view stays put
        vertical->setValue(0);
}

void toBottomOrLastPage(ReportViewer &viewer, bool ctrlOnly)
{
    // ctrlOnly is true only when Ctrl is the sole modifier (the keypad flag aside): Ctrl+Shift+End
    // scrolls to the page's bottom instead.
    if (ctrlOnly)
        viewer.lastPage();
    else
        viewer.verticalScrollBar()->setValue(viewer.verticalScrollBar()->maximum());
}

void toTopOrFirstPage(ReportViewer &viewer, bool ctrlOnly)
{
    if (ctrlOnly)
        viewer.firstPage();
    else
        viewer.verticalScrollBar()->setValue(0);
}

// steps is signed: -1 moves back one single step, and QScrollBar keeps the result within its
// range.
void stepScrollBar(QScrollBar *bar, int steps)
{
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void scrollLeft(ReportViewer &viewer, bool)
{
    stepScrollBar(viewer.horizontalScrollBar(), -1);
}

void scrollRight(ReportViewer &viewer, bool)
{
    stepScrollBar(viewer.horizontalScrollBar(), 1);
}

void scrollUp(ReportViewer &viewer, bool)
{
    stepScrollBar(viewer.verticalScrollBar(), -1);
}

void scrollDown(ReportViewer &viewer, bool)
{
    stepScrollBar(viewer.verticalScrollBar(), 1);
}

// Each key maps to a move taking the viewer and the Ctrl-only flag; only the Home and End moves
// read the flag.
struct ViewKey
{
    int key;
    void (*move)(ReportViewer &viewer, bool ctrlOnly);
};

// Each key appears once, so the first match in on_NumEdit1_keyDown is the only one.
constexpr ViewKey viewKeys[] = {
    {Qt::Key_PageUp, scrollUpOrPriorPage}, {Qt::Key_PageDown, scrollDownOrNextPage}, {Qt::Key_End, toBottomOrLastPage},
    {Qt::Key_Home, toTopOrFirstPage},      {Qt::Key_Left, scrollLeft},                {Qt::Key_Right, scrollRight},
    {Qt::Key_Up, scrollUp},                {Qt::Key_Down, scrollDown},
};

} // namespace

TCF_Preview7::TCF_Preview7(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TCF_Preview7>())
{
    // Substitutes are registered before setupUi builds widgets that use the design family.
    ScreenFont::install();
    // Registered before the resource path of the printer icon below is loaded.
    initFormsResources();
    ui->setupUi(this);
    // The parent's language when there is a parent, the product's otherwise.
    controls::setWindowLanguage(this, parent ? parent->locale() : data::productLocale());
    // Window flags make this a top-level window with minimise and maximise buttons, which
    // Execute's maximised state relies on.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    setNavyText({ui->B_Sair, ui->B_Imprime, ui->B_Planilha, ui->Label2, ui->Label3}, {QPalette::ButtonText, QPalette::WindowText});
    ui->B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ui->B_Imprime->setIcon(QIcon(QStringLiteral(":/forms/images/printer.png")));
    ui->SpeedButton3->setIcon(pageIcon(Glyph::First, kNavy));
    ui->SpeedButton4->setIcon(pageIcon(Glyph::Prior, kNavy));
    ui->SpeedButton5->setIcon(pageIcon(Glyph::Next, kNavy));
    ui->SpeedButton6->setIcon(pageIcon(Glyph::Last, kNavy));

    QComboBox *zoom = ui->AdrockComboBox1;
    // In a release build the loop also stops at the shorter of the two, so extra items carry no
    // data and on_AdrockComboBox1_activated ignores them.
    Q_ASSERT(zoom->count() == int(std::size(zoomChoices)));
    for (int index = 0; index < zoom->count() && index < int(std::size(zoomChoices)); ++index) {
        zoom->setItemData(index, QVariant::fromValue(zoomChoices[index].setting), ZoomSettingRole);
        zoom->setItemData(index, zoomChoices[index].percent, ZoomPercentRole);
    }

    // The popup menu's shortcuts work while the window is active; so do the find bar's
    // next and previous hit, also while the bar is closed.
    addActions(ui->PopupMenu1->actions());
    addActions({ui->FindBar1->nextAction(), ui->FindBar1->previousAction()});
    // The find bar searches the pages of this window's viewer.
    ui->FindBar1->setViewer(ui->ppViewer1);
    // A new report or a new composition replaces the pages, so the cut-text count is recomputed.
    connect(ui->ppViewer1, &ReportViewer::pagesReset, this, &TCF_Preview7::updateCutTexts);
    // "Planilha" follows the zoom, over the paging panel's empty end.
    ui->B_Planilha->raise();
    ui->B_Planilha->setVisible(false); // offered by setExports()
    // Run once here so that, before any report is bound, printing is disabled and the cut-text
    // button follows an empty count.
    updatePrintCommands();
    updateCutTexts();
}

TCF_Preview7::~TCF_Preview7()
{
    // The bar is hidden as the children go; by then this window no longer takes signals.
    disconnect(ui->FindBar1, nullptr, this, nullptr);
}

ReportViewer *TCF_Preview7::viewer() const
{
    return ui->ppViewer1;
}

void TCF_Preview7::setExports(const PreviewExports &exports)
{
    // The settings are kept for the export handlers, which pass them to ExportSaver.
    m_exports = exports;
    ui->B_Planilha->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui->B_Planilha->setVisible(bool(m_exports.spreadsheet));
    QList<QAction *> offered;
    if (m_exports.spreadsheet)
        offered << ui->Planilha1;
    if (m_exports.archivalPdf)
        offered << ui->PDFA1;
    // Both optional actions are removed first, so repeated calls never list them twice.
    ui->PopupMenu1->removeAction(ui->Planilha1);
    ui->PopupMenu1->removeAction(ui->PDFA1);
    const QList<QAction *> menu = ui->PopupMenu1->actions();
    // value(1) gives nullptr when the menu has fewer than two actions, and insertActions then
    // appends at the end.
    ui->PopupMenu1->insertActions(menu.value(1), offered); // after "Imprime"
    updatePrintCommands();
}

void TCF_Preview7::Execute(engine::PageSource &Report)
{
    ui->ppViewer1->setReport(&Report);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Unbind's destructor runs on every exit from Execute, an exception from exec included: it
    // cancels an unfinished composition and leaves the viewer with no pointer to the caller's
    // report.
    struct Unbind
    {
        ReportViewer *viewer;
        engine::PageSource &report;
        ~Unbind()
        {
            if (!report.isFinished())
                report.cancel();
            viewer->setReport(nullptr);
        }
    } unbind{ui->ppViewer1, Report};
    exec();
}

void TCF_Preview7::done(int result)
{
    // Closing while pages are still being composed stops the composition.
    if (engine::PageSource *report = ui->ppViewer1->report(); report && !report->isFinished())
        report->cancel();
    QDialog::done(result);
}

void TCF_Preview7::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only a
    // show by the program runs FormShow.
    if (!event->spontaneous())
        FormShow();
}

void TCF_Preview7::FormShow()
{
    // Each programmatic show lets the next entry into the page field compose again.
    Executed = false;
    ui->AdrockComboBox1->setCurrentIndex(0); // by program: no change handler
    ui->NumEdit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TCF_Preview7::contextMenuEvent(QContextMenuEvent *event)
{
    ui->PopupMenu1->popup(event->globalPos());
}

void TCF_Preview7::on_NumEdit1_entered()
{
    // Composes once per show: Executed is set only after generate() returns without throwing, so a
    // failed start is tried again on the next entry.
    if (Executed)
        return;
    try {
        ui->ppViewer1->generate();
        Executed = true;
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        // The error box opens from the event loop after this focus handler has returned.
        QTimer::singleShot(0, this, [this, message] { showErrorBox(this, message); });
    }
}

void TCF_Preview7::on_NumEdit1_exited()
{
    goToTypedPage();
}

void TCF_Preview7::goToTypedPage()
{
    const double value = ui->NumEdit1->value();
    const QString text = QString::number(value, 'g', 17); // shortest decimal text
    // A whole number within qint32: 3 goes to page 3, while 2.5, NaN or 30000000000 (above the
    // qint32 maximum) give an error naming the typed text.
    const bool whole = std::isfinite(value) && std::floor(value) == value && value >= std::numeric_limits<qint32>::min()
        && value <= std::numeric_limits<qint32>::max();
    if (!whole) {
        const QString message = Messages::tr("'%1' is not a valid whole number.").arg(text);
        QTimer::singleShot(0, this, [this, message] { showErrorBox(this, message); });
        return;
    }
    // Zero and negative whole numbers reach gotoPage too.
    ui->ppViewer1->gotoPage(int(value));
}

void TCF_Preview7::on_NumEdit1_keyDown(QKeyEvent *event)
{
    // Enter in the page field jumps to the typed page instead of composing or moving the view.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        goToTypedPage();
        return;
    }
    // The keypad flag is masked out so that Ctrl+Home on the numeric keypad also counts as Ctrl
    // alone.
    const bool ctrlOnly = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    for (const ViewKey &entry : viewKeys) {
        if (entry.key == event->key()) {
            entry.move(*ui->ppViewer1, ctrlOnly);
            return;
        }
    }
}

void TCF_Preview7::on_ppViewer1_pageChanged(int pageNo)
{
    // Keeps the field showing the page on view, whether a button, a key or the find bar turned it.
    ui->NumEdit1->setValue(pageNo);
}

void TCF_Preview7::setStatusNote(const QString &note)
{
    // Stored only; it appears on the status line at the next status change.
    m_statusNote = note;
}

void TCF_Preview7::on_ppViewer1_statusChanged(const QString &status)
{
    // The note follows the viewer's status after four spaces, and only when one is set.
    ui->L_Status->setText(m_statusNote.isEmpty() ? status : status + QStringLiteral("    ") + m_statusNote);
    // Composition progress reaches this window as status changes, so printing and the cut-text
    // count are refreshed with each.
    updatePrintCommands();
    updateCutTexts();
}

void TCF_Preview7::updateCutTexts()
{
    const engine::PageSource *report = ui->ppViewer1->report();
    // The count is of groups of cut texts, not of single cut texts.
    const QString summary =
        CutTextsDialog::summary(report ? engine::CutTextGroup::grouped(report->cutTexts()).size() : 0);
    ui->B_TextosCortados->setText(summary);
    // The button shows only while the summary text is non-empty.
    ui->B_TextosCortados->setVisible(!summary.isEmpty());
}

void TCF_Preview7::on_B_TextosCortados_clicked()
{
    const engine::PageSource *report = ui->ppViewer1->report();
    if (!report)
        return;
    CutTextsDialog dialog(report->cutTexts(), this);
    dialog.exec();
}

void TCF_Preview7::on_ppViewer1_failed(const QString &message)
{
    Executed = false; // the next entry into the page field composes again
    QTimer::singleShot(0, this, [this, message] { showErrorBox(this, message); });
}

void TCF_Preview7::updatePrintCommands()
{
    // Printing waits for the whole report.
    const engine::PageSource *report = ui->ppViewer1->report();
    // Ready only once composition has finished with at least one page.
    const bool ready = report && report->isFinished() && report->pageCount() > 0;
    ui->B_Imprime->setEnabled(ready);
    ui->Imprime1->setEnabled(ready);
    // The spreadsheet export is not gated here.
    ui->PDFA1->setEnabled(ready); // the archive holds every page
}

void TCF_Preview7::on_AdrockComboBox1_activated(int index)
{
    // activated fires only on the user's choice, never on setCurrentIndex; items without setting
    // data change nothing.
    const QVariant setting = ui->AdrockComboBox1->itemData(index, ZoomSettingRole);
    if (setting.isValid()) {
        if (setting.value<ReportViewer::ZoomSetting>() == ReportViewer::ZoomSetting::Percentage)
            ui->ppViewer1->setZoomPercentage(ui->AdrockComboBox1->itemData(index, ZoomPercentRole).toInt());
        else
            ui->ppViewer1->setZoomSetting(setting.value<ReportViewer::ZoomSetting>());
    }
    // Focus returns to the page field so its paging keys keep working.
    ui->NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TCF_Preview7::on_SpeedButton3_clicked() { ui->ppViewer1->firstPage(); }
void TCF_Preview7::on_SpeedButton4_clicked() { ui->ppViewer1->priorPage(); }
void TCF_Preview7::on_SpeedButton5_clicked() { ui->ppViewer1->nextPage(); }
void TCF_Preview7::on_SpeedButton6_clicked() { ui->ppViewer1->lastPage(); }

void TCF_Preview7::on_B_Imprime_clicked()
{
    try {
        ui->ppViewer1->print();
    } catch (const std::exception &e) {
        // Shown at once, unlike the deferred error boxes elsewhere in this window.
        showErrorBox(this, QString::fromUtf8(e.what()));
    }
}

void TCF_Preview7::on_B_Sair_clicked()
{
    close();
}

void TCF_Preview7::on_Imprime1_triggered()
{
    // click() does nothing on a disabled button, so the menu item follows the same readiness as
    // the button.
    ui->B_Imprime->click();
}

void TCF_Preview7::on_Irparapgina1_triggered()
{
    ui->NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TCF_Preview7::on_Zoom1_triggered()
{
    ui->AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TCF_Preview7::on_Sair1_triggered()
{
    ui->B_Sair->click();
}

void TCF_Preview7::on_Localizar1_triggered()
{
    ui->FindBar1->open();
}

void TCF_Preview7::on_FindBar1_openChanged(bool open)
{
    // While the find bar shows, Esc closes the bar (its own shortcut), not the window.
    ui->Sair1->setShortcut(open ? QKeySequence() : QKeySequence(Qt::Key_Escape));
    // Focus goes back to the page field only while the window is still shown.
    if (!open && isVisible())
        ui->NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TCF_Preview7::on_B_Planilha_clicked()
{
    showSaved(ExportSaver::saveSpreadsheet(this, m_exports), Messages::tr("Workbook written to %1"), Messages::tr("Workbook not written: %1"));
}

void TCF_Preview7::on_Planilha1_triggered()
{
    ui->B_Planilha->click();
}

void TCF_Preview7::on_PDFA1_triggered()
{
    // Checks again the same readiness as updatePrintCommands before writing the archive.
    if (const engine::PageSource *report = ui->ppViewer1->report(); report && report->isFinished() && report->pageCount() > 0)
        showSaved(ExportSaver::saveArchivalPdf(this, m_exports, *report), Messages::tr("PDF/A written to %1"), Messages::tr("PDF/A not written: %1"));
}

// A path means written, a failure text means failed; with both empty the save was cancelled.
void TCF_Preview7::showSaved(const ExportSaver::Saved &saved, const QString &written, const QString &failed)
{
    // The status line tells what the last save came to: a failure never leaves an
    // earlier success showing. A cancelled save changes nothing.
    if (!saved.path.isEmpty())
        ui->L_Status->setText(written.arg(QDir::toNativeSeparators(saved.path)));
    else if (!saved.failure.isEmpty())
        ui->L_Status->setText(failed.arg(saved.failure));
}

} // namespace forms
