/*
 * Qt Test cases that drive the shared TF_PesquisaGlobal7Report lookup dialog against each
 * configured database engine. Each test fills the dialog's parametrosPesquisa request and
 * registers a callback with whenShown that runs while the dialog is displayed. The callback reads
 * the dataset, grid and combos and clicks widgets, and the test then calls Open, which is expected
 * to yield a value only when a choice is confirmed. After Open returns, assertions check the
 * values captured in the callback, the messages the fixture collected in errors and informations,
 * and that the request fields went back to their reset values. Helpers in the anonymous namespace
 * find a record's row in the grid through its proxy model and build the SQL statements the cases
 * use.
 */
#include "lookup/lookupdialogs.h"
#include "lookup/resulttablemodel.h"
#include "lookup/tf_pesquisaglobal7report.h"
#include "lookupfixture.h"
#include "support/testdatabases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// The slots ending in _data feed the slot of the same name with one row per engine, or per engine
// and case, each carrying a dialect column.
class TestPesquisaGlobal7Report : public LookupTestCase
{
    Q_OBJECT

private:
    // Hands back the single global dialog with its search box emptied, so text typed in one test
    // does not reach the next.
    lookup::TF_PesquisaGlobal7Report &dialog();

private Q_SLOTS:
    void formTexts();
    void activityColumnFoundInsideAWord_data();
    void activityColumnFoundInsideAWord();
    void bothActivityBoxesListInactiveRowsInRed_data();
    void bothActivityBoxesListInactiveRowsInRed();
    void noActivityBoxKeepsThePreviousList_data();
    void noActivityBoxKeepsThePreviousList();
    void multipleSelection_data();
    void multipleSelection();
    void tickingUnderAGridFilter_data();
    void tickingUnderAGridFilter();
    void searchConfirmsOneRowButNotOnShow_data();
    void searchConfirmsOneRowButNotOnShow();
    void failuresWhilePreparingGiveNoList_data();
    void failuresWhilePreparingGiveNoList();
    void gridAndCaseButtonsLayout_data();
    void gridAndCaseButtonsLayout();
    void cancelResetsTheRequest_data();
    void cancelResetsTheRequest();
};

using data::Dialect;
using lookup::ResultTableModel;
using lookup::TF_PesquisaGlobal7Report;

namespace {

// Sorting makes the comparison independent of the order in which the engine returned the rows.
QList<qint64> sortedCodes(const ResultTableModel &dataset, const QString &field)
{
    QList<qint64> codes = fieldValues(dataset, field);
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The grid row that shows the record with this code.
QModelIndex gridIndexOf(TF_PesquisaGlobal7Report &d, qint64 code, int column)
{
    const ResultTableModel &dataset = *d.dataset();
    // The code column is found by the exact name "CODIGO", so statements used with this helper
    // alias codigo with that quoted upper-case name.
    const int field = dataset.fieldNames().indexOf(QStringLiteral("CODIGO"));
    for (int r = 0; r < dataset.recordCount(); ++r) {
        // The scan runs over the source records and stops at the first match; mapFromSource turns
        // the hit into the grid's index, which is invalid when the grid filter hides that record.
        if (dataset.fieldValue(r, field).toLongLong() == code)
            return d.gridRows()->mapFromSource(dataset.index(r, column));
    }
    // No record carries the code.
    return {};
}

int recordOf(TF_PesquisaGlobal7Report &d, qint64 code)
{
    // Returns the dataset row behind the code's grid row; a hidden or missing code gives an
    // invalid index, whose row is -1.
    return d.gridRows()->mapToSource(gridIndexOf(d, code, 1)).row();
}

void toggleTick(TF_PesquisaGlobal7Report &d, qint64 code)
{
    auto *grid = child<QTableView>(d, "cxGrid1DBTableView1");
    // Pressing Space on the check cell of the current row flips its tick, so toggling the same
    // code twice leaves it as it started.
    grid->setCurrentIndex(gridIndexOf(d, code, TF_PesquisaGlobal7Report::CheckSlot));
    QTest::keyClick(grid, Qt::Key_Space);
}

// Its ATIVO column is what the activity check boxes filter on in the tests that use it.
const QString ActivityStatement = QStringLiteral("select codigo as \"CODIGO\", descricao as \"DESCRICAO\", ativo as \"ATIVO\" from produto");

QString selectionStatement(const QString &selection, const QString &where = {})
{
    // The selection expression becomes the SEL column that sets each row's first tick; for
    // example, selectionStatement("0", "codigo = 4") gives select 0 as "SEL", codigo as "CODIGO",
    // descricao as "DESCRICAO" from produto where codigo = 4, and an empty where appends nothing.
    return QStringLiteral("select %1 as \"SEL\", codigo as \"CODIGO\", descricao as \"DESCRICAO\" from produto%2")
        .arg(selection, where.isEmpty() ? QString() : QStringLiteral(" where ") + where);
}

} // namespace

TF_PesquisaGlobal7Report &TestPesquisaGlobal7Report::dialog()
{
    // The instance is shared by every test, so any state left on it carries over; that is why the
    // tests check that the request is reset.
    TF_PesquisaGlobal7Report &d = *lookup::F_PesquisaGlobal7Report;
    child<QLineEdit>(d, "Word_Search")->clear(); // the text stays between calls
    return d;
}

void TestPesquisaGlobal7Report::formTexts()
{
    TF_PesquisaGlobal7Report &d = dialog();
    QCOMPARE(d.windowTitle(), QStringLiteral("Pesquisa "));
    QCOMPARE(d.size(), QSize(526, 380));
    QCOMPARE(child<QToolButton>(d, "B_OK")->text(), QStringLiteral("&OK"));
    QCOMPARE(child<QToolButton>(d, "B_Cancela")->text(), QStringLiteral("&Cancela"));
    QCOMPARE(child<QToolButton>(d, "B_Localiza")->toolTip(), QStringLiteral("Localiza um registro"));
    QVERIFY(child<QToolButton>(d, "B_Tabela")->isHidden());
    QCOMPARE(child<QCheckBox>(d, "chkAtivos")->text(), QStringLiteral("Ativos"));
    QVERIFY(child<QCheckBox>(d, "chkAtivos")->isChecked());
    QCOMPARE(child<QCheckBox>(d, "chkInativos")->text(), QStringLiteral("Inativos"));
    QVERIFY(!child<QCheckBox>(d, "chkInativos")->isChecked());
    QCOMPARE(child<QToolButton>(d, "b_SelecionarTodos")->toolTip(), QStringLiteral("Selecionar Todos"));
    QCOMPARE(child<QToolButton>(d, "b_DesmarcarTodos")->toolTip(), QStringLiteral("Desmarcar Todos"));
    QCOMPARE(child<QToolButton>(d, "b_InverterSelecao")->toolTip(), QStringLiteral("Inverter Seleção"));
    QCOMPARE(comboItems(child<QComboBox>(d, "ComboBox2")),
             (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    QCOMPARE(d.dataset()->columnCount(), TF_PesquisaGlobal7Report::SlotCount);
    // The request starts at its reset values.
    QCOMPARE(d.parametrosPesquisa.DefaultField.toInt(), 2);
    QCOMPARE(d.parametrosPesquisa.DefaultOperator.toInt(), 3);
    // The dialog's own ResultField is separate from parametrosPesquisa.ResultField and starts at
    // 0.
    QCOMPARE(d.ResultField, 0);
}

void TestPesquisaGlobal7Report::activityColumnFoundInsideAWord_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7Report::activityColumnFoundInsideAWord()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7Report &d = dialog();
    d.parametrosPesquisa.Sql = QStringLiteral("select * from cadastro_ativos"); // ATIVO only inside the view's name

    // Values are only captured inside the callback and checked after Open, because a failing
    // QVERIFY or QCOMPARE would just return from the lambda instead of ending the test.
    bool activityShown = false;
    QStringList offered, ran;
    QList<qint64> listed;
    // The object whenShown returns is kept in a local, so it lives until the end of the test, past
    // the call to Open.
    const auto inDialog = whenShown(&d, [&] {
        activityShown = child<QWidget>(d, "pnlAtivo")->isVisible();
        offered = comboItems(child<QComboBox>(d, "ComboBox1"));
        listed = sortedCodes(*d.dataset(), QStringLiteral("codigo"));
        ran = d.workingStatement();
    });
    // The callback confirms nothing, so Open yields no value.
    QVERIFY(!d.Open().has_value());
    QCOMPARE(m_fixture->errors, QStringList());
    QVERIFY(activityShown);
    QCOMPARE(offered, (QStringList{"codigo", "descricao"}));
    // "Ativos" alone: the active rows with a description (the empty search leaves out nulls).
    QCOMPARE(listed, (QList<qint64>{1, 2, 3, 5, 7, 8, 11, 12}));
    // Only the fourth line onwards is compared: the search condition on descricao, with an empty
    // ESCAPE clause on Postgres alone, then the activity condition placed after the ORDER BY
    // marker.
    QCOMPARE(ran.mid(3), (QStringList{"/* Clausula WHERE */",
                                      QStringLiteral("WHERE UPPER(\"descricao\") LIKE :valor_pesquisa")
                                          + (dialect == Dialect::Postgres ? QStringLiteral(" ESCAPE ''") : QString()),
                                      "/* Clausula ORDER BY */", "AND \"ativo\" = 1"}));
}

void TestPesquisaGlobal7Report::bothActivityBoxesListInactiveRowsInRed_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7Report::bothActivityBoxesListInactiveRowsInRed()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7Report &d = dialog();
    d.parametrosPesquisa.Sql = ActivityStatement;

    QList<qint64> listed;
    QColor inactive, active, focusedText, focusedBackground, movedText, leftText;
    const auto inDialog = whenShown(&d, [&] {
        // chkAtivos stays ticked, so ticking chkInativos lists the active and the inactive rows
        // together.
        child<QCheckBox>(d, "chkInativos")->click();
        listed = sortedCodes(*d.dataset(), QStringLiteral("CODIGO"));
        const ResultTableModel &rows = *d.dataset();
        auto colour = [&](qint64 code, int role) { return rows.data(rows.index(recordOf(d, code), 1), role).value<QColor>(); };
        // The first record is the current row on show and is painted white on dark blue, so the
        // probes for the plain colours pick a different code when the first one would collide; if
        // the first code is 4, the inactive probe uses 9 instead.
        const qint64 first = rows.fieldValue(0, 0).toLongLong();
        inactive = colour(first == 4 ? 9 : 4, Qt::ForegroundRole);
        active = colour(first == 2 ? 3 : 2, Qt::ForegroundRole);
        focusedText = colour(first, Qt::ForegroundRole);
        focusedBackground = colour(first, Qt::BackgroundRole);
        // Code 10 is inactive, yet once it is current its text turns white, which shows that the
        // highlight follows the current row.
        child<QTableView>(d, "cxGrid1DBTableView1")->setCurrentIndex(gridIndexOf(d, 10, 1));
        movedText = colour(10, Qt::ForegroundRole);
        leftText = colour(first, Qt::ForegroundRole);
    });
    QVERIFY(!d.Open().has_value());
    // Codes 4, 9 and 10 are the inactive rows missing from the active-only list.
    QCOMPARE(listed, (QList<qint64>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}));
    QCOMPARE(inactive, QColor(Qt::red));
    QCOMPARE(active, QColor(Qt::black));
    QCOMPARE(focusedText, QColor(Qt::white));
    QCOMPARE(focusedBackground, QColor(10, 36, 106));
    QCOMPARE(movedText, QColor(Qt::white));
    // The row that lost focus goes back to its own colour, black or red depending on which record
    // came first.
    QVERIFY(leftText == QColor(Qt::black) || leftText == QColor(Qt::red));
}

void TestPesquisaGlobal7Report::noActivityBoxKeepsThePreviousList_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7Report::noActivityBoxKeepsThePreviousList()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7Report &d = dialog();
    d.parametrosPesquisa.Sql = ActivityStatement;

    QList<qint64> before, after;
    QStringList ranBefore, ranAfter;
    const auto inDialog = whenShown(&d, [&] {
        before = sortedCodes(*d.dataset(), QStringLiteral("CODIGO"));
        ranBefore = d.workingStatement();
        // The click unticks chkAtivos, leaving neither situation box ticked.
        child<QCheckBox>(d, "chkAtivos")->click();
        after = sortedCodes(*d.dataset(), QStringLiteral("CODIGO"));
        ranAfter = d.workingStatement();
    });
    QVERIFY(!d.Open().has_value());
    // Instead of querying, the dialog reports this message, and both the list and the statement
    // stay as they were.
    QCOMPARE(m_fixture->informations, QStringList{QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
    QCOMPARE(before, (QList<qint64>{1, 2, 3, 5, 7, 8, 11, 12}));
    QCOMPARE(after, before);
    QCOMPARE(ranAfter, ranBefore);
}

void TestPesquisaGlobal7Report::multipleSelection_data()
{
    testsupport::addEngineColumn();
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QList<qint64>>("toggles"); // codes whose tick is switched, in order
    QTest::addColumn<QString>("finish");        // "ok", "enter" or "double-click"
    QTest::addColumn<qint64>("clicked");        // the double-clicked code
    QTest::addColumn<QStringList>("expected");

    struct Case
    {
        const char *name;
        QString sql;
        QList<qint64> toggles;
        const char *finish;
        qint64 clicked;
        QStringList expected;
    };
    // With one row, OK returns that row even though it is unticked; with many rows and no ticks,
    // OK returns an empty list. Ticking 2 and 3 and then 2 again leaves only 3, and a double click
    // adds the clicked row to the existing ticks.
    const QList<Case> cases{
        {"one-row-ok-returns-it-with-sel-zero", selectionStatement("0", "codigo = 4"), {}, "ok", 0, {"4"}},
        {"tick-two-clear-one-returns-one", selectionStatement("0"), {2, 3, 2}, "ok", 0, {"3"}},
        {"double-click-adds-the-clicked-row", selectionStatement("0"), {1}, "double-click", 3, {"1", "3"}},
        {"enter-in-grid-confirms-the-ticks", selectionStatement("0"), {7}, "enter", 0, {"7"}},
        {"statement-sets-the-first-ticks", selectionStatement("case when codigo in (2, 5) then 1 else 0 end"), {}, "ok", 0, {"2", "5"}},
        {"nothing-ticked-gives-an-empty-list", selectionStatement("0"), {}, "ok", 0, {}},
    };
    for (Dialect d : testsupport::engines()) {
        for (const Case &c : cases) {
            // Tags read "engine/case", which lets one case be run on a single engine.
            QTest::addRow("%s/%s", qPrintable(testsupport::engineName(d)), c.name)
                << d << c.sql << c.toggles << QString::fromLatin1(c.finish) << c.clicked << c.expected;
        }
    }
}

void TestPesquisaGlobal7Report::multipleSelection()
{
    QFETCH(Dialect, dialect);
    QFETCH(QString, sql);
    QFETCH(QList<qint64>, toggles);
    QFETCH(QString, finish);
    QFETCH(qint64, clicked);
    QFETCH(QStringList, expected);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7Report &d = dialog();
    d.parametrosPesquisa.Sql = sql;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;

    bool checkColumnShown = false, buttonsShown = false;
    QStringList offered;
    const auto inDialog = whenShown(&d, [&] {
        auto *grid = child<QTableView>(d, "cxGrid1DBTableView1");
        // The check column is shown and its header is blank.
        checkColumnShown = !grid->isColumnHidden(TF_PesquisaGlobal7Report::CheckSlot)
                           && d.dataset()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty();
        buttonsShown = child<QWidget>(d, "pnlMultiplasSelecao")->isVisible();
        offered = comboItems(child<QComboBox>(d, "ComboBox1"));
        for (qint64 code : toggles)
            toggleTick(d, code);
        if (finish == QLatin1String("ok")) {
            child<QToolButton>(d, "B_OK")->click();
        } else if (finish == QLatin1String("enter")) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            // Column 2 holds the description, so the double click lands on an ordinary cell and
            // not on the check cell.
            const QRect cell = grid->visualRect(gridIndexOf(d, clicked, 2));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center()); // the first click of a double click
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
    });
    const std::optional<QStringList> answer = d.Open();
    QCOMPARE(m_fixture->errors, QStringList());
    QVERIFY(checkColumnShown);
    QVERIFY(buttonsShown);
    // SEL is not offered as a search field.
    QCOMPARE(offered, (QStringList{"CODIGO", "DESCRICAO"}));
    QVERIFY(answer.has_value());
    QCOMPARE(*answer, expected);
    QVERIFY(d.parametrosPesquisa.Sql.isEmpty()); // reset after OK
    // The multiple-selection flag is reset along with the statement.
    QVERIFY(!d.parametrosPesquisa.utilizaMultiplasSelecao);
}

void TestPesquisaGlobal7Report::tickingUnderAGridFilter_data()
{
    testsupport::addEngineColumn();
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("expected");
    for (Dialect d : testsupport::engines()) {
        const QString engine = testsupport::engineName(d);
        // The statement ticks 1 and 8, and the filter leaves 8 and 9 visible. Select-all ticks 9
        // and keeps the hidden 1, giving 1, 8 and 9. Clear-all unticks only 8, giving 1. Invert
        // turns 8 off and 9 on, giving 1 and 9.
        QTest::addRow("%s/select-all-ticks-only-visible-rows", qPrintable(engine)) << d << "b_SelecionarTodos" << QStringList{"1", "8", "9"};
        QTest::addRow("%s/clear-all-keeps-hidden-ticks", qPrintable(engine)) << d << "b_DesmarcarTodos" << QStringList{"1"};
        QTest::addRow("%s/invert-touches-only-visible-rows", qPrintable(engine)) << d << "b_InverterSelecao" << QStringList{"1", "9"};
    }
}

void TestPesquisaGlobal7Report::tickingUnderAGridFilter()
{
    QFETCH(Dialect, dialect);
    QFETCH(QString, button);
    QFETCH(QStringList, expected);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7Report &d = dialog();
    d.parametrosPesquisa.Sql = selectionStatement("case when codigo in (1, 8) then 1 else 0 end");
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;

    int visible = 0;
    qint64 currentBefore = -1, currentAfter = -1;
    const auto inDialog = whenShown(&d, [&] {
        QSortFilterProxyModel *rows = d.gridRows();
        d.filterGrid(2, QStringLiteral("teste")); // DESCRICAO
        // Counts the rows left in the proxy by the filter, not the records in the dataset.
        visible = rows->rowCount();
        auto *grid = child<QTableView>(d, "cxGrid1DBTableView1");
        grid->setCurrentIndex(gridIndexOf(d, 9, 1));
        // Column 1 of the proxy is CODIGO; reading it before and after the button checks that the
        // button leaves the current row where it was.
        currentBefore = rows->data(rows->index(grid->currentIndex().row(), 1)).toLongLong();
        child<QToolButton>(d, qPrintable(button))->click();
        currentAfter = rows->data(rows->index(grid->currentIndex().row(), 1)).toLongLong();
        child<QToolButton>(d, "B_OK")->click();
    });
    const std::optional<QStringList> answer = d.Open();
    QCOMPARE(visible, 2);
    QCOMPARE(currentBefore, 9);
    QCOMPARE(currentAfter, 9);
    QVERIFY(answer.has_value());
    QCOMPARE(*answer, expected);
}

void TestPesquisaGlobal7Report::searchConfirmsOneRowButNotOnShow_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7Report::searchConfirmsOneRowButNotOnShow()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7Report &d = dialog();
    d.parametrosPesquisa.Sql = QStringLiteral("select codigo as \"CODIGO\", descricao as \"DESCRICAO\" from produto");
    // The preset word is searched when the dialog opens and matches one record, but that match
    // must not close the dialog.
    child<QLineEdit>(d, "Word_Search")->setText(QStringLiteral("banana"));

    bool openAfterShow = false;
    int listedOnShow = 0;
    const auto inDialog = whenShown(&d, [&] {
        openAfterShow = d.isVisible();
        listedOnShow = d.dataset()->recordCount();
        auto *word = child<QLineEdit>(d, "Word_Search");
        word->clear();
        // The apostrophe and the accented text go into the search unchanged; Return then runs it,
        // finds only code 5 and confirms that single row.
        QTest::keyClicks(word, QStringLiteral("D'"));
        word->insert(QStringLiteral("Água"));
        QTest::keyClick(word, Qt::Key_Return);
    });
    const std::optional<QStringList> answer = d.Open();
    // The collected messages are joined with '|' so that a failure shows them all.
    QVERIFY2(m_fixture->errors.isEmpty(), qPrintable(m_fixture->errors.join(QLatin1Char('|'))));
    QVERIFY(openAfterShow);
    QCOMPARE(listedOnShow, 1);
    QVERIFY(answer.has_value());
    QCOMPARE(*answer, QStringList{QStringLiteral("5")});
}

void TestPesquisaGlobal7Report::failuresWhilePreparingGiveNoList_data()
{
    testsupport::addEngineColumn();
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<bool>("shown");
    // Builds a statement with count columns; with selection, SEL is the first column and numbering
    // starts at 2, so columns(3, true) gives select 0 as "SEL", codigo as c2, codigo as c3 from
    // produto.
    auto columns = [](int count, bool selection) {
        QStringList list;
        if (selection)
            list << QStringLiteral("0 as \"SEL\"");
        for (int i = list.size() + 1; i <= count; ++i)
            list << QStringLiteral("codigo as c%1").arg(i);
        return QStringLiteral("select %1 from produto").arg(list.join(QStringLiteral(", ")));
    };
    for (Dialect d : testsupport::engines()) {
        const QString engine = testsupport::engineName(d);
        QTest::addRow("%s/statement-rejected", qPrintable(engine)) << d << "select nope from produto" << false << false;
        // Ten columns are accepted with single selection and eleven with SEL; one more column than
        // that and the dialog is never shown.
        QTest::addRow("%s/single-selection-ten-columns-fit", qPrintable(engine)) << d << columns(10, false) << false << true;
        QTest::addRow("%s/single-selection-eleven-columns-fail", qPrintable(engine)) << d << columns(11, false) << false << false;
        QTest::addRow("%s/multiple-selection-eleven-columns-fit", qPrintable(engine)) << d << columns(11, true) << true << true;
        QTest::addRow("%s/multiple-selection-twelve-columns-fail", qPrintable(engine)) << d << columns(12, true) << true << false;
    }
}

void TestPesquisaGlobal7Report::failuresWhilePreparingGiveNoList()
{
    QFETCH(Dialect, dialect);
    QFETCH(QString, sql);
    QFETCH(bool, multiple);
    QFETCH(bool, shown);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7Report &d = dialog();
    d.parametrosPesquisa.Sql = sql;
    d.parametrosPesquisa.utilizaMultiplasSelecao = multiple;
    // DefaultField is moved off its reset value so the check after Open proves that the failure
    // reset it to 2.
    d.parametrosPesquisa.DefaultField = 1;

    bool wasShown = false;
    const auto inDialog = whenShown(&d, [&] { wasShown = d.isVisible(); });
    QVERIFY(!d.Open().has_value());
    QCoreApplication::processEvents(); // a pending timer finds the dialog hidden
    QCOMPARE(wasShown, shown);
    // Failures while preparing add nothing to the errors or informations the fixture collects.
    QCOMPARE(m_fixture->errors, QStringList());
    QCOMPARE(m_fixture->informations, QStringList());
    QVERIFY(d.parametrosPesquisa.Sql.isEmpty());
    QCOMPARE(d.parametrosPesquisa.DefaultField.toInt(), 2);
}

// Rows as tall as a line of text, columns that fill the grid whether they share its
// width (three columns or fewer) or are sized to their contents (more), and the case
// buttons in the order "Maiúsculas", "Minúsculas", "Idêntico".
void TestPesquisaGlobal7Report::gridAndCaseButtonsLayout_data()
{
    testsupport::addEngineColumn();
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("multiple");
    for (Dialect d : testsupport::engines()) {
        // The Latin-1 bytes are held in a local so that constData stays valid while addRow uses
        // it.
        const QByteArray e = testsupport::engineName(d).toLatin1();
        QTest::addRow("%s/columns-share-the-width", e.constData()) << d << ActivityStatement << false;
        QTest::addRow("%s/columns-sized-to-contents", e.constData())
            << d << QStringLiteral("select codigo as \"CODIGO\", descricao as \"DESCRICAO\", codigo * 2 as \"DOBRO\", codigo * 3 as \"TRIPLO\" from produto")
            << false;
        QTest::addRow("%s/multiple-selection", e.constData()) << d << selectionStatement(QStringLiteral("0")) << true;
    }
}

void TestPesquisaGlobal7Report::gridAndCaseButtonsLayout()
{
    QFETCH(Dialect, dialect);
    QFETCH(QString, sql);
    QFETCH(bool, multiple);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7Report &d = dialog();
    d.parametrosPesquisa.Sql = sql;
    d.parametrosPesquisa.utilizaMultiplasSelecao = multiple;

    GridLayoutSeen seen;
    const auto inDialog = whenShown(&d, [&] {
        seen = gridLayoutOf(d, *child<QTableView>(d, "cxGrid1DBTableView1"));
        // A screenshot is saved for a single engine only, named after the part of the data tag
        // that follows the slash.
        if (dialect == Dialect::Sqlite)
            saveScreenshot(d, QStringLiteral("lookup-multiple-") + QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char('/'), 1));
    });
    d.Open();
    QCOMPARE(seen.rowPx, seen.rowNeedsPx);
    // Rows must be at least as tall as the text and stay under 30 px.
    QVERIFY2(seen.rowPx >= seen.textPx && seen.rowPx < 30, qPrintable(QStringLiteral("row %1 px, text %2 px").arg(seen.rowPx).arg(seen.textPx)));
    // The combined column widths must cover the whole viewport, whichever sizing rule applies.
    QVERIFY2(seen.columnsPx >= seen.viewportPx, qPrintable(QStringLiteral("columns %1 px of %2 px").arg(seen.columnsPx).arg(seen.viewportPx)));
    QCOMPARE(seen.caseOrder, (QStringList{"RadioMaiuscula", "RadioMinuscula", "RadioIdentico"}));
}

void TestPesquisaGlobal7Report::cancelResetsTheRequest_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7Report::cancelResetsTheRequest()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7Report &d = dialog();
    d.parametrosPesquisa.Sql = ActivityStatement;
    // Every request field is moved off its reset value so that the checks below show each one
    // being restored by the cancel.
    d.parametrosPesquisa.ResultField = 7;
    d.parametrosPesquisa.DefaultField = 1;
    d.parametrosPesquisa.DefaultOperator = 1;
    d.parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
    d.parametrosPesquisa.Style = lookup::pgSingle;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;

    // Escape in the grid cancels the dialog, so Open yields no value.
    const auto inDialog = whenShown(&d, [&] { QTest::keyClick(child<QTableView>(d, "cxGrid1DBTableView1"), Qt::Key_Escape); });
    QVERIFY(!d.Open().has_value());
    const lookup::TParametrosPesquisa &p = d.parametrosPesquisa;
    QVERIFY(p.Sql.isEmpty());
    // The request's ResultField resets to 1 while the dialog's own ResultField goes back to 0.
    QCOMPARE(p.ResultField.toInt(), 1);
    QCOMPARE(p.DefaultField.toInt(), 2);
    QCOMPARE(p.DefaultOperator.toInt(), 3);
    QVERIFY(p.nomeCampoAtivo.isEmpty());
    QCOMPARE(p.Style, lookup::pgWordSearch);
    QVERIFY(!p.utilizaMultiplasSelecao);
    QCOMPARE(d.ResultField, 0);
}

// The moc include is needed because the Q_OBJECT class is declared in this source file rather than
// in a header.
QTEST_MAIN(TestPesquisaGlobal7Report)
#include "tst_pesquisaglobal7report.moc"
