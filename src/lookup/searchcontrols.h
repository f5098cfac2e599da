#pragma once

#include "lookup/searchcondition.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

class QDialog;

namespace lookup {

// The controls both lookup dialogs carry under the same object names, taken from either
// dialog's form, and what they mean for a search.
struct SearchControls
{
    QToolButton *okButton = nullptr;     // B_OK
    QToolButton *cancelButton = nullptr; // B_Cancela
    QToolButton *searchButton = nullptr; // B_Localiza
    QToolButton *tableButton = nullptr;  // B_Tabela
    QComboBox *columnBox = nullptr;      // ComboBox1
    QComboBox *operatorBox = nullptr;    // ComboBox2
    QRadioButton *upperCase = nullptr;   // RadioMaiuscula
    QRadioButton *lowerCase = nullptr;   // RadioMinuscula
    QLineEdit *searchText = nullptr;     // Word_Search
    QTableView *grid = nullptr;          // the dialog's grid
    QAction *searchAction = nullptr;     // Pesquisar1 (F3)
    QAction *okAction = nullptr;         // OK1
    QAction *cancelAction = nullptr;     // Cancela1
    QAction *findAction = nullptr;       // Localizar1

    template<typename Form>
    static SearchControls of(const Form &form, QTableView *grid)
    {
        return {form.B_OK,        form.B_Cancela,     form.B_Localiza,     form.B_Tabela,   form.ComboBox1,
                form.ComboBox2,   form.RadioMaiuscula, form.RadioMinuscula, form.Word_Search, grid,
                form.Pesquisar1,  form.OK1,           form.Cancela1,       form.Localizar1};
    }

    CaseMode caseMode() const;
    // The column and the operator chosen in the boxes; empty when none is.
    QString column() const;
    QString operatorName() const;
};

// Hides B_Tabela, fills the operator list and gives the dialog its context menus:
// PopupMenu1 on the dialog and its grid, PopupMenu2 on the search text.
void prepareSearchControls(QDialog &dialog, const SearchControls &controls);

bool isEnterKey(const QKeyEvent *event);

// Prepares the controls and binds them to the dialog's slots of the same names. Enter in
// the search text reaches the dialog's eventFilter (searchOnEnter).
template<typename Dialog>
void setUpSearchControls(Dialog *dialog, const SearchControls &controls)
{
    prepareSearchControls(*dialog, controls);
    QObject::connect(controls.okButton, &QToolButton::clicked, dialog, &Dialog::B_OKClick);
    QObject::connect(controls.cancelButton, &QToolButton::clicked, dialog, &Dialog::B_CancelaClick);
    QObject::connect(controls.searchButton, &QToolButton::clicked, dialog, &Dialog::B_LocalizaClick);
    QObject::connect(controls.okAction, &QAction::triggered, dialog, &Dialog::OK1Click);
    QObject::connect(controls.cancelAction, &QAction::triggered, dialog, &Dialog::Cancela1Click);
    QObject::connect(controls.searchAction, &QAction::triggered, dialog, &Dialog::Pesquisar1Click);
    QObject::connect(controls.findAction, &QAction::triggered, dialog, &Dialog::Localizar1Click);
    QObject::connect(controls.searchText, &QLineEdit::textChanged, dialog, &Dialog::Word_SearchChange);
    controls.searchText->installEventFilter(dialog);
}

// Enter confirms (OK1Click) and Esc cancels (Cancela1Click) wherever the focus is; true
// when the key was one of them.
template<typename Dialog>
bool confirmOrCancelOnKey(Dialog &dialog, const QKeyEvent *event)
{
    if (isEnterKey(event)) {
        dialog.OK1Click();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        dialog.Cancela1Click();
        return true;
    }
    return false;
}

// Word_SearchKeyDown: Enter in the search text searches (B_LocalizaClick), and the key
// goes no further (not to OK); true when it did.
template<typename Dialog>
bool searchOnEnter(Dialog &dialog, const SearchControls &controls, const QObject *watched, const QEvent *event)
{
    if (watched != controls.searchText || event->type() != QEvent::KeyPress || !isEnterKey(static_cast<const QKeyEvent *>(event)))
        return false;
    dialog.B_LocalizaClick();
    return true;
}

} // namespace lookup
