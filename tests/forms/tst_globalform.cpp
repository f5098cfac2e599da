#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/query.h"
#include "forms/datagrid.h"
#include "forms/tcf_global_form7.h"
#include "support/testdatabases.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using data::ProviderFlag;
using data::ProviderFlags;
using forms::DataGrid;
using forms::TCF_Global_Form7;

Q_DECLARE_METATYPE(data::ProviderFlags)

namespace {

// A screen of the suite: an edit, a multi-line edit, a grid and a last edit, in tab order.
class SampleScreen : public TCF_Global_Form7
{
public:
    SampleScreen()
    {
        setWindowTitle(QStringLiteral("Tela de exemplo"));
        resize(420, 260);
        auto *first = new QLineEdit(this);
        first->setObjectName(QStringLiteral("Edit_Primeiro"));
        first->setGeometry(10, 50, 120, 22);
        auto *notes = new QPlainTextEdit(this);
        notes->setObjectName(QStringLiteral("Memo_Notas"));
        notes->setGeometry(10, 80, 200, 60);
        auto *grid = new DataGrid(this);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->setGeometry(220, 50, 190, 120);
        model.setColumnCount(3);
        model.setRowCount(2);
        grid->setModel(&model);
        auto *last = new QLineEdit(this);
        last->setObjectName(QStringLiteral("Edit_Ultimo"));
        last->setGeometry(10, 180, 120, 22);
    }

    QStandardItemModel model;
};

} // namespace

class TestGlobalForm : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SampleScreen> m_screen;

    QWidget *child(const QString &name) { return m_screen->findChild<QWidget *>(name); }

    std::unique_ptr<data::Connection> m_connection;
    std::unique_ptr<data::Query> openQuery()
    {
        if (!m_connection) {
            m_connection = std::make_unique<data::Connection>(QStringLiteral("FlagsConnection"));
            m_connection->setParam(QLatin1String(data::Connection::DatabaseParam),
                                   testsupport::freshDatabase(data::Dialect::Sqlite, QStringLiteral("flags"), m_dir));
        }
        auto query = std::make_unique<data::Query>(*m_connection, QStringList{QStringLiteral("select 1 as A, 2 as B, 3 as C")});
        query->open();
        return query;
    }

private Q_SLOTS:
    void init()
    {
        m_screen = std::make_unique<SampleScreen>();
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
    }

    void cleanup() { m_screen.reset(); }

    void frame()
    {
        TCF_Global_Form7 form;
        QCOMPARE(form.objectName(), QStringLiteral("CF_Global_Form7"));
        QCOMPARE(form.windowTitle(), QStringLiteral("<Inserir um Título>"));
        QCOMPARE(form.size(), QSize(615, 335));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *strip = form.findChild<QWidget *>(QStringLiteral("Panel_ToolBar"));
        QVERIFY(strip);
        QCOMPARE(strip->geometry(), QRect(0, 0, 615, 37));
        QCOMPARE(strip->palette().color(QPalette::Window), QColor(Qt::white));
        for (const char *name : {"Bevel_Panel", "Panel_TopToolBar", "ToolBar1", "Template_Separator1", "Panel_Separator_1"})
            QVERIFY2(form.findChild<QWidget *>(QLatin1String(name)), name);
        QCOMPARE(form.minimumSize(), form.maximumSize()); // not resizable
    }

    void enterMovesToNextControl_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");

        QTest::newRow("edit-to-multi-line-edit") << "Edit_Primeiro" << int(Qt::Key_Return) << "Memo_Notas";
        QTest::newRow("keypad-enter-too") << "Edit_Primeiro" << int(Qt::Key_Enter) << "Memo_Notas";
        QTest::newRow("multi-line-edit-gets-no-line-break") << "Memo_Notas" << int(Qt::Key_Return) << "DBGrid1";
        QTest::newRow("last-control-wraps-to-first") << "Edit_Ultimo" << int(Qt::Key_Return) << "Edit_Primeiro";
    }

    void enterMovesToNextControl()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);

        auto *edit = qobject_cast<QLineEdit *>(child(QStringLiteral("Edit_Primeiro")));
        auto *notes = qobject_cast<QPlainTextEdit *>(child(QStringLiteral("Memo_Notas")));
        edit->setText(QStringLiteral("abc"));
        notes->setPlainText(QStringLiteral("linha"));
        notes->moveCursor(QTextCursor::End);
        QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);

        child(from)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(child(from), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), child(to));
        QCOMPARE(notes->toPlainText(), QStringLiteral("linha"));
        QCOMPARE(returnPressed.count(), 0); // the edit never saw the Enter
    }

    void enterWithoutFocusedControlGoesToFirst()
    {
        QWidget *focused = QApplication::focusWidget();
        if (focused)
            focused->clearFocus();
        QVERIFY(!m_screen->focusWidget() || !m_screen->focusWidget()->hasFocus());
        QTest::keyClick(m_screen.get(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child(QStringLiteral("Edit_Primeiro")));
    }

    void enterInGridWalksColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("expected");
        QTest::newRow("first-to-second") << 0 << 1;
        QTest::newRow("middle-to-last") << 1 << 2;
        QTest::newRow("last-wraps-to-first") << 2 << 0;
    }

    void enterInGridWalksColumns()
    {
        QFETCH(int, column);
        QFETCH(int, expected);
        auto *grid = qobject_cast<DataGrid *>(child(QStringLiteral("DBGrid1")));
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(m_screen->model.index(1, column));
        QSignalSpy activated(grid, &QAbstractItemView::activated);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->selectedIndex(), expected);
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(activated.count(), 1); // the grid received the Enter as well
    }

    void otherKeysAreLeftAlone()
    {
        auto *notes = qobject_cast<QPlainTextEdit *>(child(QStringLiteral("Memo_Notas")));
        notes->setFocus(Qt::TabFocusReason);
        notes->clear();
        QTest::keyClick(notes, Qt::Key_Tab);
        QTest::keyClick(notes, Qt::Key_A);
        QCOMPARE(notes->toPlainText(), QStringLiteral("\ta"));
        QCOMPARE(QApplication::focusWidget(), notes);
        QTest::keyClick(notes, Qt::Key_Escape);
        QVERIFY(m_screen->isVisible()); // Escape does not close a screen
        QTest::keyClick(notes, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), notes);
    }

    void setFlagKey_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<ProviderFlags>("before");
        QTest::addColumn<ProviderFlags>("a");
        QTest::addColumn<ProviderFlags>("b");
        QTest::addColumn<ProviderFlags>("c");

        const ProviderFlags key{ProviderFlag::InUpdate, ProviderFlag::InWhere, ProviderFlag::InKey};
        const ProviderFlags hiddenWhere{ProviderFlag::Hidden, ProviderFlag::InWhere};
        QTest::newRow("named-fields-become-key-others-leave-where")
            << QStringList{"A", "B"} << hiddenWhere << key << key << ProviderFlags(ProviderFlag::Hidden);
        QTest::newRow("other-letter-case-is-no-key")
            << QStringList{"a"} << hiddenWhere << ProviderFlags(ProviderFlag::Hidden) << ProviderFlags(ProviderFlag::Hidden)
            << ProviderFlags(ProviderFlag::Hidden);
        QTest::newRow("unknown-name-ignored")
            << QStringList{"C", "Z"} << hiddenWhere << ProviderFlags(ProviderFlag::Hidden) << ProviderFlags(ProviderFlag::Hidden) << key;
        QTest::newRow("empty-list-changes-nothing") << QStringList{} << hiddenWhere << hiddenWhere << hiddenWhere << hiddenWhere;
    }

    void setFlagKey()
    {
        QFETCH(QStringList, keys);
        QFETCH(ProviderFlags, before);
        QFETCH(ProviderFlags, a);
        QFETCH(ProviderFlags, b);
        QFETCH(ProviderFlags, c);

        auto query = openQuery();
        for (int i = 0; i < 3; ++i) {
            query->column(i).providerFlags = before;
            query->column(i).required = true;
        }
        TCF_Global_Form7::SetFlagKey(*query, keys);
        QCOMPARE(query->column(QStringLiteral("A")).providerFlags, a);
        QCOMPARE(query->column(QStringLiteral("B")).providerFlags, b);
        QCOMPARE(query->column(QStringLiteral("C")).providerFlags, c);
        for (int i = 0; i < 3; ++i)
            QVERIFY(query->column(i).required); // untouched
    }

    void setFlagField()
    {
        auto query = openQuery();
        QCOMPARE(query->column(0).providerFlags, ProviderFlags({ProviderFlag::InUpdate, ProviderFlag::InWhere}));
        for (int i = 0; i < 3; ++i)
            query->column(i).required = true;

        TCF_Global_Form7::SetFlagField(*query, {QStringLiteral("C"), QStringLiteral("a")}, ProviderFlags(ProviderFlag::InKey));
        QCOMPARE(query->column(QStringLiteral("A")).providerFlags, ProviderFlags(ProviderFlag::InKey)); // looked up without regard to case
        QVERIFY(!query->column(QStringLiteral("A")).required);
        QCOMPARE(query->column(QStringLiteral("C")).providerFlags, ProviderFlags(ProviderFlag::InKey));
        QVERIFY(query->column(QStringLiteral("B")).required);

        TCF_Global_Form7::SetFlagField(*query, {}, ProviderFlags());
        QCOMPARE(query->column(QStringLiteral("C")).providerFlags, ProviderFlags(ProviderFlag::InKey));

        // An unknown name stops the list there: earlier fields keep their new flags.
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError,
                                 TCF_Global_Form7::SetFlagField(*query, {QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("C")},
                                                                ProviderFlags(ProviderFlag::Hidden)));
        QCOMPARE(query->column(QStringLiteral("B")).providerFlags, ProviderFlags(ProviderFlag::Hidden));
        QVERIFY(!query->column(QStringLiteral("B")).required);
        QCOMPARE(query->column(QStringLiteral("C")).providerFlags, ProviderFlags(ProviderFlag::InKey));
    }
};

QTEST_MAIN(TestGlobalForm)
#include "tst_globalform.moc"
