/*
 * Main window of the host: it shows the server, user and company given at start and forwards
 * button clicks to the plug-in. Each click runs through callPlugin, so an exception becomes a
 * message box rather than leaving the slot. The window keeps only a reference to the plug-in,
 * which must outlive it.
 */
#include "host/gui/hostwindow.h"

#include "host/loader/messages.h"
#include "host/loader/pluginlibrary.h"
#include "ui_hostwindow.h"

#include <QMessageBox>

namespace host {

HostWindow::HostWindow(PluginLibrary &plugin, const QString &server, const QString &user, qint64 company, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::HostWindow>())
    , m_plugin(plugin)
{
    m_ui->setupUi(this);
    m_ui->serverValue->setText(server);
    m_ui->userValue->setText(user);
    m_ui->companyEdit->setValue(int(company)); // the edit's range is the company column's
    const bool hasReport = m_plugin.hasReportEntry();
    // Without a report entry point both report buttons stay disabled, so their slots only run when
    // one exists.
    m_ui->openModalButton->setEnabled(hasReport);
    m_ui->openModelessButton->setEnabled(hasReport);
    if (!hasReport)
        statusBar()->showMessage(Messages::tr("This plug-in has no report entry point."));
    resize(width(), sizeHint().height()); // as tall as its controls, no empty band below
}

HostWindow::~HostWindow() = default;

template<typename Call>
void HostWindow::callPlugin(Call call)
{
    try {
        call();
    } catch (const std::exception &error) {
        // Only std::exception is caught; anything else leaves the slot.
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(error.what()));
    }
}

void HostWindow::on_setCompanyButton_clicked()
{
    callPlugin([this] {
        m_plugin.setEmpresa(m_ui->companyEdit->value());
        // Shown only when setEmpresa returns normally.
        statusBar()->showMessage(Messages::tr("Current company: %1.").arg(m_ui->companyEdit->value()));
    });
}

void HostWindow::on_openModalButton_clicked()
{
    // 1 goes with the modal button and 0 with the modeless one.
    callPlugin([this] { m_plugin.openReport(1); });
}

void HostWindow::on_openModelessButton_clicked()
{
    callPlugin([this] { m_plugin.openReport(0); });
}

} // namespace host
