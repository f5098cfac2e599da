#pragma once

#include "data/dialect.h"
#include "support/scopedsingleshot.h"

#include <QComboBox>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace data {
class TGlobal_Library;
}

namespace lookup {
class ResultTableModel;
}

Q_DECLARE_METATYPE(data::Dialect)

// One database per engine with the products a lookup lists, and the session module whose
// main connection the dialogs use. The module's session set-up (which calls routines of
// the suite's database) is switched off: the fixture database is a plain one.
class LookupFixture
{
public:
    LookupFixture();
    ~LookupFixture();

    // Points the main connection at the engine's database, creating it the first time.
    void use(data::Dialect dialect);
    data::TGlobal_Library &module() { return *m_module; }
    int productCount();

    // Messages the dialogs showed, instead of message boxes.
    QStringList errors;
    QStringList informations;

    // The products, as (code, description, active). Description null for code 6.
    static QString productStatement();

private:
    QString createDatabase(data::Dialect dialect);

    QTemporaryDir m_dir;
    std::unique_ptr<data::TGlobal_Library> m_module;
    QString m_databases[2];
};

// What both lookup test programs run around their tests: the fixture and the loaded
// dialogs (lookup::createLookupDialogs) for the whole program.
class LookupTestCase : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(LookupTestCase)

public:
    LookupTestCase();
    ~LookupTestCase() override;

protected:
    std::unique_ptr<LookupFixture> m_fixture;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
};

// The dialog's child of that object name; a missing one ends the program.
template<typename T>
T *child(QWidget &dialog, const char *name)
{
    T *found = dialog.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

QStringList comboItems(const QComboBox *combo);

// Runs action once the modal dialog is up; a dialog that action leaves open is cancelled,
// so a failed check never leaves the test waiting. Keep the result until the dialog has
// run: the dialogs live across test functions, and an action still pending after a dialog
// that never came up must not fire in a later one.
template<typename Action>
testsupport::ScopedSingleShot whenShown(QDialog *dialog, Action action)
{
    return testsupport::ScopedSingleShot([dialog, action]() mutable {
        action();
        if (dialog->isVisible())
            dialog->reject();
    });
}

// The named children the dialog shows, in reading order: top to bottom, and left to
// right on one line.
QStringList readingOrder(QWidget &dialog, const QStringList &names);

// The width of the grid's shown columns together, px.
int shownColumnsWidth(const QTableView &grid);

// How a shown dialog lays out its grid and its case buttons.
struct GridLayoutSeen
{
    int rowPx = 0;      // the first row's height
    int rowNeedsPx = 0; // what the first row's cells ask for
    int textPx = 0;     // one line of the grid's font
    int columnsPx = 0;  // the shown columns together
    int viewportPx = 0; // the grid's visible width
    QStringList caseOrder; // the shown case buttons in reading order
};
GridLayoutSeen gridLayoutOf(QWidget &dialog, QTableView &grid);

// Saves a picture of the window under the build folder's screenshots, for a person to
// look at.
void saveScreenshot(QWidget &window, const QString &name);

// The values of one field of every record the dialog holds, as whole numbers.
QList<qint64> fieldValues(const lookup::ResultTableModel &dataset, const QString &field);
