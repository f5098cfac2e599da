#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class HostWindow;
}

namespace host {

class PluginLibrary;

// The host's main window: shows the session and opens the plug-in's report.
class HostWindow : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY(HostWindow)

public:
    HostWindow(PluginLibrary &plugin, const QString &server, const QString &user, qint64 company, QWidget *parent = nullptr);
    ~HostWindow() override;

private Q_SLOTS:
    void on_setCompanyButton_clicked();
    void on_openModalButton_clicked();
    void on_openModelessButton_clicked();

private:
    template<typename Call>
    void callPlugin(Call call);

    std::unique_ptr<Ui::HostWindow> m_ui;
    PluginLibrary &m_plugin;
};

} // namespace host
