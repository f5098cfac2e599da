#include "plugin/reportentry.h"

#include "data/datetimevalue.h"
#include "data/sharedroutines.h"
#include "data/tglobal_library.h"
#include "plugin/messages.h"
#include "plugin/pluginstate.h"
#include "reports/r01dialog/tf_rmonitoramentodiariorastreabilidadev6.h"
#include "controls/windowlanguage.h"

#include <QDateTime>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <memory>

namespace plugin {

using r01::TF_RMonitoramentoDiarioRastreabilidadeV6;

namespace {

// The clock warning stands in the middle of the screen. Its owner, the plug-in's
// application window, is never shown, and a box centred on it would stand near the
// screen's corner.
class ClockWarningBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // sizes the box and places it over its owner
        if (QScreen *screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

void showClockWarning(QWidget *parent)
{
    ClockWarningBox box(QMessageBox::Warning, Messages::tr("Warning"), QString::fromUtf8(ClockWarningText), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ClockWarning"));
    controls::setWindowLanguage(&box, parent->locale());
    box.exec();
}

// Frees a report dialog when the entry point leaves early or a modal run ends,
// unless something else (LibExit from a nested loop) freed it first.
struct DialogRelease
{
    QPointer<TF_RMonitoramentoDiarioRastreabilidadeV6> dialog;
    bool keep = false;
    ~DialogRelease()
    {
        if (!keep)
            delete dialog.data();
    }
};

} // namespace

void openReportDialog(data::TGlobal_Library &sessionModule, bool modal)
{
    QWidget *owner = PluginState::instance().applicationWindow();
    DialogRelease release{new TF_RMonitoramentoDiarioRastreabilidadeV6(sessionModule.DBXConnection(), owner)};
    // A window does not take its owner's locale: the dialog gets the product's, and its
    // own windows and controls take it from the dialog.
    release.dialog->setLocale(owner->locale());

    // The server's clock first, in both modes, then the local one.
    const double serverDays = data::GetDataHoraServidor(sessionModule.DBXConnection());
    const double localDays = data::toDateTimeValue(QDateTime::currentDateTime());

    if (modal) {
        if (!clocksAgree(serverDays, localDays))
            showClockWarning(owner);
        else
            release.dialog->exec();
        return; // the dialog is freed on the way out
    }
    release.dialog->show();
    release.keep = true; // lives, hidden when closed, until LibExit
}

void releaseReportDialogs(QWidget *owner)
{
    if (!owner)
        return;
    const auto dialogs = owner->findChildren<TF_RMonitoramentoDiarioRastreabilidadeV6 *>(Qt::FindDirectChildrenOnly);
    for (TF_RMonitoramentoDiarioRastreabilidadeV6 *dialog : dialogs) {
        QPointer<TF_RMonitoramentoDiarioRastreabilidadeV6> guard(dialog);
        dialog->close();
        delete guard.data();
    }
}

} // namespace plugin
