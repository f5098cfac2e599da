#pragma once

#include "forms/tcf_print_form7.h"
#include "reports/r01/r01report.h"

#include <memory>

namespace Ui {
class TF_RMonitoramentoDiarioRastreabilidadeV6;
}

namespace r01 {

// The parameter dialog of report R01: a production line (the lines of the companies
// the user may see, the current company's first), a slaughter date and how the guides
// of a lot are listed. "&Visualiza" previews the report in a preview window owned by
// the dialog; "&Imprime" prints it after the print dialog, which also prints to a PDF
// file. Both buttons run B_VisualizaClick inside the base's guard, so a database error
// ends the run with the standard error box and the dialog stays usable.
//
// The dialog runs on the connection it is given (the session module's main connection),
// which outlives it. Closing a dialog shown without exec() only
// hides it.
class TF_RMonitoramentoDiarioRastreabilidadeV6 : public forms::TCF_Print_Form7
{
    Q_OBJECT
    Q_DISABLE_COPY(TF_RMonitoramentoDiarioRastreabilidadeV6)

public:
    // The dialog's object name: the plug-in keeps no variable of its own for the dialog,
    // and a caller finds an open one by this name among the application window's children.
    static constexpr const char *InstanceName = "F_RMonitoramentoDiarioRastreabilidadeV6";

    explicit TF_RMonitoramentoDiarioRastreabilidadeV6(data::Connection &connection, QWidget *parent = nullptr);
    ~TF_RMonitoramentoDiarioRastreabilidadeV6() override;

    // The report and its last run (the rows of Q_Relatorio, the legends).
    R01Report &report() { return *m_report; }

    // The key value of DBLookupComboBoxLinha: the selected line, 0 when none. The combo
    // lists the lines of R01Data::lines() in their order, each key as a double in its
    // item data.
    qint64 lineKeyValue() const { return m_lineKeyValue; }
    // Makes key the combo's key value; the list moves to the line with that key, and a
    // key that matches no line shows nothing.
    void setLineKeyValue(qint64 key);

public Q_SLOTS:
    // On every show: today's date, the line list opened, the key from its current row.
    void FormShow();

protected Q_SLOTS:
    void B_VisualizaClick(QObject *Sender) override;
    void B_ImprimeClick(QObject *Sender) override;

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void on_DBLookupComboBoxLinha_currentIndexChanged(int index);

private:
    void fillLineList();
    // The line of the key value; a key that matches no line has no company.
    ProductionLine selectedLine() const;
    void previewReport(QObject *Sender);
    void printReport();

    std::unique_ptr<Ui::TF_RMonitoramentoDiarioRastreabilidadeV6> const ui;
    std::unique_ptr<R01Report> const m_report;
    QList<ProductionLine> m_lines; // the combo's items, in its order
    qsizetype m_listLine = 0;      // the line the list is on, which a later showing selects
    qint64 m_lineKeyValue = 0;
    bool m_lineListFilled = false;
};

} // namespace r01
