#pragma once

#include "engine/cuttext.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class CutTextsDialog;
}

namespace forms {

// Lists the texts of a report that do not print whole, one row per distinct text of a
// field: the heading the page prints for the field, the pages where the text was cut
// ("3, 5–7") and the whole text, wrapped, so the person can read what the page cuts.
// The window opens as large as its rows, within the screen.
class CutTextsDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(CutTextsDialog)

public:
    explicit CutTextsDialog(const std::vector<engine::CutText> &cutTexts, QWidget *parent = nullptr);
    ~CutTextsDialog() override;

    // "1 texto cortado", "N textos cortados" for that many rows of the list; empty for none.
    static QString summary(size_t count);

private Q_SLOTS:
    void on_BB_Fechar_rejected();

private:
    void fitToRows();

    std::unique_ptr<Ui::CutTextsDialog> const ui;
};

} // namespace forms
