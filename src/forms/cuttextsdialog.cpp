#include "forms/cuttextsdialog.h"

#include "ui_cuttextsdialog.h"

#include <QHeaderView>
#include <QTableWidgetItem>

namespace forms {

CutTextsDialog::CutTextsDialog(const std::vector<engine::CutText> &cutTexts, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CutTextsDialog>())
{
    ui->setupUi(this);
    QTableWidget *table = ui->TW_TextosCortados;
    table->setRowCount(int(cutTexts.size()));
    for (int row = 0; row < int(cutTexts.size()); ++row) {
        const engine::CutText &cut = cutTexts[size_t(row)];
        table->setItem(row, 0, new QTableWidgetItem(cut.element));
        auto *page = new QTableWidgetItem;
        page->setData(Qt::DisplayRole, cut.pageNumber);
        page->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, 1, page);
        table->setItem(row, 2, new QTableWidgetItem(cut.text));
    }
    table->resizeColumnToContents(0);
    table->resizeColumnToContents(1);
    table->resizeRowsToContents();
}

CutTextsDialog::~CutTextsDialog() = default;

QString CutTextsDialog::summary(size_t count)
{
    if (count == 0)
        return {};
    if (count == 1)
        return QStringLiteral("1 texto cortado");
    return QStringLiteral("%1 textos cortados").arg(count);
}

void CutTextsDialog::on_BB_Fechar_rejected()
{
    reject();
}

} // namespace forms
