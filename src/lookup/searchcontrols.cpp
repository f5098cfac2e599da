/*
 * Reads the user's search choices out of the controls both lookup dialogs share, and sets up the
 * parts they prepare the same way: the operator list, the hidden table button and two context
 * menus that open where the user right-clicked. The menus are children of the dialog, so they are
 * destroyed with it. The header's setUpSearchControls calls prepareSearchControls first and only
 * then connects the controls to the dialog's slots.
 */
#include "lookup/searchcontrols.h"

#include <QDialog>
#include <QMenu>

namespace lookup {

// Upper is tested first, so it wins if both report checked; with neither checked the text is used
// as typed.
CaseMode SearchControls::caseMode() const
{
    if (upperCase->isChecked())
        return CaseMode::Upper;
    if (lowerCase->isChecked())
        return CaseMode::Lower;
    return CaseMode::AsTyped;
}

QString SearchControls::column() const
{
    // currentIndex is -1 when no entry is chosen, as Open leaves it for an out-of-range default,
    // so an empty string means no column rather than an item's text.
    return columnBox->currentIndex() >= 0 ? columnBox->currentText() : QString();
}

QString SearchControls::operatorName() const
{
    return operatorBox->currentIndex() >= 0 ? operatorBox->currentText() : QString();
}

void prepareSearchControls(QDialog &dialog, const SearchControls &controls)
{
    controls.tableButton->hide();
    controls.operatorBox->addItems(searchOperators());

    // Each lambda below uses its menu as the context object, so the connection ends when the menu
    // is destroyed.
    auto *dialogMenu = new QMenu(&dialog);
    dialogMenu->setObjectName(QStringLiteral("PopupMenu1"));
    dialogMenu->addAction(controls.searchAction);
    dialogMenu->addSeparator();
    dialogMenu->addAction(controls.okAction);
    dialogMenu->addAction(controls.cancelAction);
    auto *searchMenu = new QMenu(&dialog);
    searchMenu->setObjectName(QStringLiteral("PopupMenu2"));
    searchMenu->addAction(controls.findAction);
    // F3 acts anywhere in the dialog; Enter and Esc are handled as key presses, so the
    // entries that show them only display them (confirmOrCancelOnKey, searchOnEnter).
    dialog.addAction(controls.searchAction);

    dialog.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&dialog, &QWidget::customContextMenuRequested, dialogMenu,
                     [&dialog, dialogMenu](const QPoint &pos) { dialogMenu->popup(dialog.mapToGlobal(pos)); });
    QTableView *grid = controls.grid;
    // The grid's position is mapped from its viewport, because a scroll area reports the context
    // menu position in viewport coordinates.
    QObject::connect(grid, &QWidget::customContextMenuRequested, dialogMenu,
                     [grid, dialogMenu](const QPoint &pos) { dialogMenu->popup(grid->viewport()->mapToGlobal(pos)); });
    QLineEdit *searchText = controls.searchText;
    QObject::connect(searchText, &QWidget::customContextMenuRequested, searchMenu,
                     [searchText, searchMenu](const QPoint &pos) { searchMenu->popup(searchText->mapToGlobal(pos)); });
}

// Return is the main keyboard's key and Enter the keypad's; both count.
bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace lookup
