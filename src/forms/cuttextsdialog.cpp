#include "forms/cuttextsdialog.h"

#include "ui_cuttextsdialog.h"

#include "engine/cuttextgroup.h"
#include "controls/windowlanguage.h"
#include "data/productlanguage.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidgetItem>

#include <algorithm>

namespace forms {

namespace {

enum Column { HeadingColumn, PagesColumn, TextColumn };

} // namespace

CutTextsDialog::CutTextsDialog(const std::vector<engine::CutText> &cutTexts, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CutTextsDialog>())
{
    ui->setupUi(this);
    controls::setWindowLanguage(this, parent ? parent->locale() : data::productLocale());
    const std::vector<engine::CutTextGroup> groups = engine::CutTextGroup::grouped(cutTexts);
    QTableWidget *table = ui->TW_TextosCortados;
    table->setRowCount(int(groups.size()));
    for (int row = 0; row < int(groups.size()); ++row) {
        const engine::CutTextGroup &group = groups[size_t(row)];
        const QString cells[] = {group.heading, group.pagesText(), group.text};
        for (int column = HeadingColumn; column <= TextColumn; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop); // a row reads from its top line
            table->setItem(row, column, item);
        }
    }
    fitToRows();
    // A window made wider or narrower wraps the texts again, each row as tall as its text.
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, table, [table](int column) {
        if (column == TextColumn)
            table->resizeRowsToContents();
    });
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

void CutTextsDialog::fitToRows()
{
    QTableWidget *table = ui->TW_TextosCortados;
    const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600);
    // Room for the window's frame, which the window system adds around this size.
    const int frameAllowancePx = 2 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const QSize room = available.size() - QSize(frameAllowancePx, frameAllowancePx);
    const int charPx = table->fontMetrics().averageCharWidth();
    const int frameWidthPx = 2 * table->frameWidth();

    // The heading and the pages as wide as their longest entry, within bounds; the
    // texts wrap at about 70 characters, or less on a narrow screen.
    table->resizeColumnsToContents();
    table->setColumnWidth(HeadingColumn, qMin(table->columnWidth(HeadingColumn), 28 * charPx));
    table->setColumnWidth(PagesColumn, qMin(table->columnWidth(PagesColumn), 20 * charPx));
    const QMargins margins = layout()->contentsMargins();
    const int besideTextPx = margins.left() + margins.right() + frameWidthPx + table->verticalScrollBar()->sizeHint().width()
        + table->columnWidth(HeadingColumn) + table->columnWidth(PagesColumn);
    table->setColumnWidth(TextColumn, qMax(20 * charPx, std::min({table->columnWidth(TextColumn), 70 * charPx,
                                                                room.width() - besideTextPx})));
    table->resizeRowsToContents();

    int rowsPx = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        rowsPx += table->rowHeight(row);
    const int tablePx = frameWidthPx + table->horizontalHeader()->sizeHint().height() + rowsPx;
    // A list of one or two short rows is smaller than a scroll area's usual minimum: the
    // window would keep an empty band under them.
    table->setMinimumHeight(qMin(tablePx, table->minimumSizeHint().height()));
    int columnsPx = frameWidthPx;
    for (int column = HeadingColumn; column <= TextColumn; ++column)
        columnsPx += table->columnWidth(column);

    // The window as large as its rows, within the screen; rows beyond it scroll. Wide
    // enough for the explanation above the list on one line.
    const int besideColumnsPx = margins.left() + margins.right();
    const int explanationPx = ui->L_Explicacao->fontMetrics().horizontalAdvance(ui->L_Explicacao->text())
        + 2 * ui->L_Explicacao->margin() + 2 * ui->L_Explicacao->frameWidth() + charPx;
    int widthPx = qMin(besideColumnsPx + qMax(columnsPx, explanationPx), room.width());
    int heightPx = margins.top() + ui->L_Explicacao->heightForWidth(widthPx - besideColumnsPx) + layout()->spacing()
        + tablePx + layout()->spacing() + ui->BB_Fechar->sizeHint().height() + margins.bottom();
    if (heightPx > room.height()) {
        widthPx = qMin(widthPx + table->verticalScrollBar()->sizeHint().width(), room.width());
        heightPx = room.height();
    }
    resize(widthPx, heightPx);
}

void CutTextsDialog::on_BB_Fechar_rejected()
{
    reject();
}

} // namespace forms
