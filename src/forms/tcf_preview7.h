#pragma once

#include "forms/exportsaver.h"
#include "forms/previewexports.h"

#include <QDialog>

#include <memory>

class QKeyEvent;

namespace engine {
class PageSource;
}

namespace Ui {
class TCF_Preview7;
}

namespace forms {

class ReportViewer;

// The suite's report preview: a maximised window over the screen viewer, with the page
// field (NumEdit1) as the keyboard centre, a zoom list, a status line and a popup menu.
// The report is composed when the page field first receives the focus, which happens
// as the window opens, and never again while the window is shown (unless it failed).
class TCF_Preview7 : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(TCF_Preview7)

public:
    explicit TCF_Preview7(QWidget *parent = nullptr);
    ~TCF_Preview7() override;

    // Shows Report modally until the user closes the window. A composition still
    // running then is cancelled; the window lets go of Report before returning.
    void Execute(engine::PageSource &Report);

    ReportViewer *viewer() const;

    // Offers the report's exports ("Planilha" on the toolbar and in the popup menu,
    // "PDF/A (arquivo)" in the popup menu) for the next Execute.
    void setExports(const PreviewExports &exports);
    // A line that stays in the status after the viewer's own text; empty: none.
    void setStatusNote(const QString &note);

public Q_SLOTS:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private Q_SLOTS:
    void on_NumEdit1_entered();
    void on_NumEdit1_exited();
    void on_NumEdit1_keyDown(QKeyEvent *event);
    void on_ppViewer1_pageChanged(int pageNo);
    void on_ppViewer1_statusChanged(const QString &status);
    void on_ppViewer1_failed(const QString &message);
    void on_AdrockComboBox1_activated(int index);
    void on_SpeedButton3_clicked();
    void on_SpeedButton4_clicked();
    void on_SpeedButton5_clicked();
    void on_SpeedButton6_clicked();
    void on_B_Imprime_clicked();
    void on_B_Sair_clicked();
    void on_Imprime1_triggered();
    void on_Irparapgina1_triggered();
    void on_Zoom1_triggered();
    void on_Sair1_triggered();
    void on_Localizar1_triggered();
    void on_FindBar1_openChanged(bool open);
    void on_B_TextosCortados_clicked();
    void on_B_Planilha_clicked();
    void on_Planilha1_triggered();
    void on_PDFA1_triggered();

private:
    void FormShow();
    void goToTypedPage();
    void updatePrintCommands();
    void updateCutTexts();
    // The status line after a save: written.arg(path), failed.arg(reason), or as it was.
    void showSaved(const ExportSaver::Saved &saved, const QString &written, const QString &failed);

    std::unique_ptr<Ui::TCF_Preview7> const ui;
    bool Executed = false; // composed into the viewer during this showing
    PreviewExports m_exports;
    QString m_statusNote;
};

} // namespace forms
