#pragma once

#include "engine/cuttext.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class CutTextsDialog;
}

namespace forms {

// Lists the texts of a report that do not print whole: the field they belong to, the
// page and the whole text, so the person can read what the page cuts.
class CutTextsDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(CutTextsDialog)

public:
    explicit CutTextsDialog(const std::vector<engine::CutText> &cutTexts, QWidget *parent = nullptr);
    ~CutTextsDialog() override;

    // "1 texto cortado", "N textos cortados"; empty for none.
    static QString summary(size_t count);

private Q_SLOTS:
    void on_BB_Fechar_rejected();

private:
    std::unique_ptr<Ui::CutTextsDialog> const ui;
};

} // namespace forms
