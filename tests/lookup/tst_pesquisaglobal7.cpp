/*
 * Drives the single-result lookup dialog F_PesquisaGlobal7 through Open() on each available
 * engine. It checks its texts, the statement it composes, the value it binds, how it filters,
 * sorts and returns, and how keys, cancelling, errors and layout behave. Each test calls use() on
 * the shared fixture and arms whenShown with an action that works the modal dialog and copies what
 * it sees into locals. It then calls Open, which blocks until the dialog closes, and asserts
 * afterwards. The dialog persists across tests, keeping its search text and case button, so tests
 * set the state they rely on.
 */
#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/query.h"
#include "data/sqliteunicodecase.h"
#include "data/tglobal_library.h"
#include "lookup/lookupdialogs.h"
#include "lookup/resulttablemodel.h"
#include "lookup/tf_pesquisaglobal7.h"
#include "lookup/tf_pesquisaglobal7report.h"
#include "lookupfixture.h"
#include "support/testdatabases.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

class TestPesquisaGlobal7 : public LookupTestCase
{
    Q_OBJECT

private:
    lookup::TF_PesquisaGlobal7 &dialog();

private Q_SLOTS:
    void loadAndRelease();
    void formTexts();
    void search_data();
    void search();
    void hostileSearchTexts_data();
    void hostileSearchTexts();
    void columnNameWithQuotes_data();
    void columnNameWithQuotes();
    void rowIdHiddenButReturned_data();
    void rowIdHiddenButReturned();
    void titleClickKeepsTheFilter_data();
    void titleClickKeepsTheFilter();
    void keys_data();
    void keys();
    void cancelGivesNullAndKeepsSearchText_data();
    void cancelGivesNullAndKeepsSearchText();
    void singleStyle_data();
    void singleStyle();
    void errors_data();
    void errors();
    void gridAndCaseButtonsLayout_data();
    void gridAndCaseButtonsLayout();
    void serverCaseConversion_data();
    void serverCaseConversion();
};

using data::Dialect;
using lookup::F_PesquisaGlobal7;
using lookup::TF_PesquisaGlobal7;

namespace {

// Indexed by Mode, so RadioOf[Upper] is "RadioMaiuscula"; search() picks the button from the
// int(mode) stored in each data row.
const char *const RadioOf[] = {"RadioMaiuscula", "RadioMinuscula", "RadioIdentico"};
enum Mode { Upper, Lower, AsTyped };

void typeSearch(QWidget &dialog, const QString &text)
{
    auto *word = child<QLineEdit>(dialog, "Word_Search");
    // Cleared first because the dialog keeps its search text from earlier openings, as
    // cancelGivesNullAndKeepsSearchText shows.
    word->clear();
    for (const QChar character : text) {
        // Characters below 0x80 fit in toLatin1() and go through a real key click; others need an
        // event that carries the text.
        if (character.unicode() < 0x80)
            QTest::keyClick(word, character.toLatin1());
        else // an accented letter, as a key press that carries its text
            QTest::sendKeyEvent(QTest::Click, word, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void pressEnterInSearch(QWidget &dialog)
{
    QTest::keyClick(child<QLineEdit>(dialog, "Word_Search"), Qt::Key_Return);
}

void clickTitle(QTableView *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    // sectionViewportPosition already accounts for scrolling, so this is the section's centre in
    // header viewport coordinates.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

// A user's double click: the first click makes the cell current, the second confirms.
void doubleClickCell(QTableView *grid, const QRect &cell)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

QString likeSuffix(Dialect dialect)
{
    // In PostgreSQL, LIKE treats backslash as an escape character by default; ESCAPE '' turns that
    // off, as the backslash-is-a-plain-character case needs. Expected statements append this
    // suffix for PostgreSQL only.
    return dialect == Dialect::Postgres ? QStringLiteral(" ESCAPE ''") : QString();
}

} // namespace

TF_PesquisaGlobal7 &TestPesquisaGlobal7::dialog()
{
    // This dereferences the global that createLookupDialogs fills; every test except
    // loadAndRelease relies on it being loaded.
    return *F_PesquisaGlobal7;
}

void TestPesquisaGlobal7::loadAndRelease()
{
    QVERIFY(F_PesquisaGlobal7);
    QVERIFY(lookup::F_PesquisaGlobal7Report);
    QCOMPARE(F_PesquisaGlobal7->objectName(), QStringLiteral("F_PesquisaGlobal7"));
    QCOMPARE(lookup::F_PesquisaGlobal7Report->objectName(), QStringLiteral("F_PesquisaGlobal7Report"));
    QVERIFY(!F_PesquisaGlobal7->isVisible());
    QVERIFY(!lookup::F_PesquisaGlobal7Report->isVisible());

    QStringList freed; // which dialog went, and whether its global was already nothing
    // Each lambda reads its global when the object is destroyed, so ":1" means the global had
    // already been set to null by then.
    connect(F_PesquisaGlobal7, &QObject::destroyed, this,
            [&] { freed << QStringLiteral("single:%1").arg(F_PesquisaGlobal7 == nullptr); });
    connect(lookup::F_PesquisaGlobal7Report, &QObject::destroyed, this,
            [&] { freed << QStringLiteral("multiple:%1").arg(lookup::F_PesquisaGlobal7Report == nullptr); });
    lookup::releaseLookupDialogs();
    // The expected order also fixes the release order: the single dialog first, then the report.
    QCOMPARE(freed, (QStringList{QStringLiteral("single:1"), QStringLiteral("multiple:1")}));
    QVERIFY(!F_PesquisaGlobal7);
    QVERIFY(!lookup::F_PesquisaGlobal7Report);
    lookup::releaseLookupDialogs(); // a second release finds nothing to free
    QCOMPARE(freed.size(), 2);

    // Recreated so that the later tests and cleanupTestCase find the dialogs loaded.
    lookup::createLookupDialogs(m_fixture->module().DBXConnection());
    QVERIFY(F_PesquisaGlobal7);
    QVERIFY(lookup::F_PesquisaGlobal7Report);
}

void TestPesquisaGlobal7::formTexts()
{
    TF_PesquisaGlobal7 &d = dialog();
    QCOMPARE(d.windowTitle(), QStringLiteral("Pesquisa "));
    QCOMPARE(d.size(), QSize(506, 360));
    QCOMPARE(child<QToolButton>(d, "B_OK")->text(), QStringLiteral("&OK"));
    QCOMPARE(child<QToolButton>(d, "B_Cancela")->text(), QStringLiteral("&Cancela"));
    auto *localiza = child<QToolButton>(d, "B_Localiza");
    QCOMPARE(localiza->text(), QStringLiteral("&Localizar"));
    QCOMPARE(localiza->toolTip(), QStringLiteral("Localiza um registro"));
    QVERIFY(!localiza->isEnabled());
    QVERIFY(child<QToolButton>(d, "B_Tabela")->isHidden());
    QCOMPARE(child<QRadioButton>(d, "RadioMaiuscula")->text(), QStringLiteral("&Maiúsculas"));
    QVERIFY(child<QRadioButton>(d, "RadioMaiuscula")->isChecked());
    QCOMPARE(child<QRadioButton>(d, "RadioMinuscula")->text(), QStringLiteral("Mi&núsculas"));
    QCOMPARE(child<QRadioButton>(d, "RadioIdentico")->text(), QStringLiteral("&Idêntico"));
    // search's operatorPosition is 1-based into this list: 1 is "Iniciado", 3 is "Contendo", 9 is
    // "<>".
    QCOMPARE(comboItems(child<QComboBox>(d, "ComboBox2")), (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));

    QStringList entries;
    for (QAction *action : child<QMenu>(d, "PopupMenu1")->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text() + QLatin1Char('|') + action->shortcut().toString());
    QCOMPARE(entries, (QStringList{"&Localizar|F3", "-", "OK|Return", "Cancela|Esc"}));
    const QList<QAction *> searchMenu = child<QMenu>(d, "PopupMenu2")->actions();
    QCOMPARE(searchMenu.size(), 1);
    QCOMPARE(searchMenu.first()->text(), QStringLiteral("Localizar"));
    QCOMPARE(searchMenu.first()->objectName(), QStringLiteral("Localizar1"));
    // Typing enables B_Localiza; clearing disables it again.
    auto *word = child<QLineEdit>(d, "Word_Search");
    QTest::keyClicks(word, QStringLiteral("x"));
    QVERIFY(localiza->isEnabled());
    word->clear();
    QVERIFY(!localiza->isEnabled());
}

void TestPesquisaGlobal7::search_data()
{
    testsupport::addEngineColumn();
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("operatorPosition");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("expected"); // one code: the dialog closed with it

    struct Case
    {
        const char *name;
        const char *column;
        int operatorPosition;
        Mode mode;
        QString text;
        QList<qint64> expected;
    };
    // In begins-with-blank-padded-text, "  ab " is trimmed and upper-cased, matching Abacate and
    // Abóbora (codes 1 and 2). Null code 6 never matches LIKE or <>. In less-than-compares-text,
    // only Abacate, Abóbora and "50% desconto" sort below "B" (codes 1, 2, 7). Searching the
    // number column for "1" matches codes 1, 10, 11 and 12.
    const QList<Case> cases{
        {"begins-with-blank-padded-text-in-upper-case", "DESCRICAO", 1, Upper, "  ab ", {1, 2}},
        {"upper-case-matches-accented-letters", "DESCRICAO", 3, Upper, "ação", {3}},
        {"lower-case-matches-accented-capitals", "DESCRICAO", 2, Lower, "ESCURO", {11}},
        {"lower-case-converts-the-text-too", "DESCRICAO", 1, Lower, "ÉBANO", {11}},
        {"as-typed-is-case-sensitive", "DESCRICAO", 1, AsTyped, "aba", {}},
        {"as-typed-matches-exact-case", "DESCRICAO", 1, AsTyped, "Aba", {1}},
        {"apostrophe-matches-literally", "DESCRICAO", 3, Upper, "d'água", {5}},
        {"percent-sign-keeps-wildcard-meaning", "DESCRICAO", 1, AsTyped, "50%", {7}},
        {"percent-sign-inside-matches-anything", "DESCRICAO", 1, AsTyped, "A%e", {1}},
        {"underscore-keeps-wildcard-meaning", "DESCRICAO", 1, AsTyped, "a_b", {8, 9}},
        {"backslash-is-a-plain-character", "DESCRICAO", 3, AsTyped, "k\\s", {12}},
        {"ends-with", "DESCRICAO", 2, Upper, "TESTE", {8, 9}},
        {"empty-contendo-leaves-out-nulls", "DESCRICAO", 3, Upper, "", {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}},
        {"equals-compares-text", "DESCRICAO", 4, AsTyped, "Banana", {4}},
        {"less-than-compares-text", "DESCRICAO", 5, AsTyped, "B", {1, 2, 7}},
        {"not-equal-leaves-out-nulls", "DESCRICAO", 9, Upper, "banana", {1, 2, 3, 5, 7, 8, 9, 10, 11, 12}},
        {"number-column-searched-through-its-text", "CODIGO", 3, Upper, "1", {1, 10, 11, 12}},
        {"number-column-equals-as-typed", "CODIGO", 4, AsTyped, "5", {5}},
        {"nothing-found-keeps-the-dialog-open", "DESCRICAO", 3, Upper, "kiwi", {}},
    };
    for (Dialect d : testsupport::engines()) {
        for (const Case &c : cases) {
            // Each case runs once per engine, named engine/case.
            QTest::addRow("%s/%s", qPrintable(testsupport::engineName(d)), c.name)
                << d << QString::fromLatin1(c.column) << c.operatorPosition << int(c.mode) << c.text << c.expected;
        }
    }
}

void TestPesquisaGlobal7::search()
{
    QFETCH(Dialect, dialect);
    QFETCH(QString, column);
    QFETCH(int, operatorPosition);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QList<qint64>, expected);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7 &d = dialog();

    bool stayedOpen = false;
    QList<qint64> listed;
    const auto inDialog = whenShown(&d, [&] {
        // Steps inside the dialog: pick the case button, the column and the operator (position
        // minus one gives the combo index), type the text and press Enter. Then record whether the
        // dialog stayed open and which codes it lists.
        child<QRadioButton>(d, RadioOf[mode])->click();
        auto *columns = child<QComboBox>(d, "ComboBox1");
        columns->setCurrentIndex(columns->findText(column));
        child<QComboBox>(d, "ComboBox2")->setCurrentIndex(operatorPosition - 1);
        typeSearch(d, text);
        pressEnterInSearch(d);
        stayedOpen = d.isVisible();
        listed = fieldValues(*d.dataset(), QStringLiteral("CODIGO"));
    });
    // The first number picks the 1-based column whose value Open returns (1 is CODIGO here). The
    // last argument becomes the ORDER BY column, as the statements checked in the other tests
    // show.
    const QVariant answer = d.Open(LookupFixture::productStatement(), 1, 2, 3, lookup::pgWordSearch, QStringLiteral("CODIGO"));
    QCOMPARE(m_fixture->errors, QStringList());
    // A lone match is confirmed by the search itself and closes the dialog. With zero or several
    // matches the dialog stays open, whenShown's reject closes it, and Open returns null.
    if (expected.size() == 1) {
        QVERIFY2(!stayedOpen, "one row found must confirm it");
        QCOMPARE(answer.toLongLong(), expected.first());
    } else {
        QVERIFY(stayedOpen);
        QCOMPARE(listed, expected);
        QVERIFY(answer.isNull());
    }
}

void TestPesquisaGlobal7::hostileSearchTexts_data()
{
    testsupport::addEngineColumn();
    QTest::addColumn<QString>("text");
    // These texts try to break out of the composed statement; each must end up only inside the
    // bound value.
    const QList<std::pair<const char *, QString>> texts{
        {"quote-or-true", "x' OR '1'='1"},
        {"quote-semicolon-drop-table", "'; DROP TABLE produto; --"},
        {"comment-closer-and-opener", "*/ OR 1=1 /*"},
        {"where-marker-text", "/* Clausula WHERE */"},
        {"order-by-marker-and-drop", "/* Clausula ORDER BY */ DROP TABLE produto"},
        {"double-quotes", "\" OR \"\"=\""},
        {"named-parameter-marker", ":valor_pesquisa"},
        {"positional-parameter-marker", "$1"},
        {"line-comment", "--"},
        {"backslash-quote", "\\' OR 1=1 --"},
    };
    for (Dialect d : testsupport::engines()) {
        for (const auto &[name, text] : texts)
            QTest::addRow("%s/%s", qPrintable(testsupport::engineName(d)), name) << d << text;
    }
}

void TestPesquisaGlobal7::hostileSearchTexts()
{
    QFETCH(Dialect, dialect);
    QFETCH(QString, text);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7 &d = dialog();
    const QString sql = LookupFixture::productStatement();

    QStringList ran;
    QString bound;
    int listed = -1;
    const auto inDialog = whenShown(&d, [&] {
        // "RadioIdentico" leaves the text unconverted, so the bound value can be compared with the
        // text exactly.
        child<QRadioButton>(d, "RadioIdentico")->click();
        typeSearch(d, text);
        pressEnterInSearch(d);
        ran = d.workingStatement();
        bound = d.boundSearchValue();
        listed = d.dataset()->recordCount();
    });
    d.Open(sql, 1, 2, 3, lookup::pgWordSearch, QStringLiteral("CODIGO"));
    QCOMPARE(m_fixture->errors, QStringList());
    // The statement is the same for every hostile text: the caller's statement wrapped as T,
    // marker comments, and a WHERE that names only the :valor_pesquisa placeholder. There is no
    // UPPER because the case button is "RadioIdentico".
    QCOMPARE(ran, (QStringList{"SELECT T.* FROM (", sql, ") T", "/* Clausula WHERE */",
                               "WHERE \"DESCRICAO\" LIKE :valor_pesquisa" + likeSuffix(dialect), "/* Clausula ORDER BY */",
                               "ORDER BY \"CODIGO\""}));
    // The bound value is the trimmed text between two % signs. For "--" it is "%--%".
    QCOMPARE(bound, QLatin1Char('%') + text.trimmed() + QLatin1Char('%'));
    QCOMPARE(listed, 0);
    // Still 12 rows after the run shows that no text was executed as SQL against the table.
    QCOMPARE(m_fixture->productCount(), 12);
}

void TestPesquisaGlobal7::columnNameWithQuotes_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7::columnNameWithQuotes()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    if (dialect == Dialect::Sqlite)
        QSKIP("Qt's SQLite driver removes double quotes from the column names it reports");
    m_fixture->use(dialect);
    TF_PesquisaGlobal7 &d = dialog();

    QString column;
    QStringList ran;
    const auto inDialog = whenShown(&d, [&] {
        column = child<QComboBox>(d, "ComboBox1")->currentText();
        child<QRadioButton>(d, "RadioMaiuscula")->click();
        typeSearch(d, QStringLiteral("banana"));
        pressEnterInSearch(d);
        ran = d.workingStatement();
    });
    // The alias is written with doubled quotes and reported as Descrição "curta". The WHERE line
    // must double those quotes again to name the column.
    const QVariant answer = d.Open(QStringLiteral("select codigo as \"CODIGO\", descricao as \"Descrição \"\"curta\"\"\" from produto"), 1, 2, 3,
                                   lookup::pgWordSearch, QString());
    QCOMPARE(m_fixture->errors, QStringList());
    QCOMPARE(column, QStringLiteral("Descrição \"curta\""));
    // Index 4 is the WHERE line. value() returns an empty string when the list is shorter, so the
    // comparison fails instead of crashing.
    QCOMPARE(ran.value(4), QStringLiteral("WHERE UPPER(\"Descrição \"\"curta\"\"\") LIKE :valor_pesquisa") + likeSuffix(dialect));
    // "banana" matches only code 4, so the search confirms it and closes the dialog.
    QCOMPARE(answer.toLongLong(), 4);
}

void TestPesquisaGlobal7::rowIdHiddenButReturned_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7::rowIdHiddenButReturned()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7 &d = dialog();

    QStringList offered;
    QString preselected;
    QList<bool> hidden;
    const auto inDialog = whenShown(&d, [&] {
        auto *columns = child<QComboBox>(d, "ComboBox1");
        offered = comboItems(columns);
        preselected = columns->currentText();
        auto *grid = child<QTableView>(d, "DBGrid1");
        for (int c = 0; c < d.dataset()->columnCount(); ++c)
            hidden << grid->isColumnHidden(c);
        child<QRadioButton>(d, "RadioMaiuscula")->click();
        typeSearch(d, QStringLiteral("banana"));
        pressEnterInSearch(d);
    });
    // DefaultField 3 counts the ROWID column: it preselects DESCRICAO.
    const QVariant answer = d.Open(QStringLiteral("select codigo as \"RowId\", codigo * 10 as \"CODIGO\", descricao as \"DESCRICAO\" from produto"),
                                   1, 3, 3, lookup::pgWordSearch, QString());
    // The RowId column is left out of the column choice and hidden in the grid. Yet Open's first
    // argument 1 still returns its value: 4, not CODIGO's 40.
    QCOMPARE(offered, (QStringList{"CODIGO", "DESCRICAO"}));
    QCOMPARE(preselected, QStringLiteral("DESCRICAO"));
    QCOMPARE(hidden, (QList<bool>{true, false, false}));
    QVERIFY(answer.isValid());
    QCOMPARE(answer.toLongLong(), 4);
}

void TestPesquisaGlobal7::titleClickKeepsTheFilter_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7::titleClickKeepsTheFilter()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7 &d = dialog();

    QList<qint64> sorted;
    QStringList ran;
    const auto inDialog = whenShown(&d, [&] {
        child<QRadioButton>(d, "RadioMaiuscula")->click();
        child<QComboBox>(d, "ComboBox2")->setCurrentIndex(2); // Contendo
        typeSearch(d, QStringLiteral("a"));
        pressEnterInSearch(d);
        // Column 1 is DESCRICAO. Its title click re-sorts by that column and keeps the WHERE
        // condition the search added.
        clickTitle(child<QTableView>(d, "DBGrid1"), 1);
        sorted = fieldValues(*d.dataset(), QStringLiteral("CODIGO"));
        ran = d.workingStatement();
    });
    d.Open(LookupFixture::productStatement(), 1, 2, 3, lookup::pgWordSearch, QStringLiteral("CODIGO"));
    QCOMPARE(m_fixture->errors, QStringList());
    // Code order of the characters: capitals, then small letters, then accented ones.
    QCOMPARE(sorted, (QList<qint64>{1, 2, 4, 5, 10, 8, 9, 3, 12, 11}));
    // mid(3) drops the three lines that wrap the caller's statement.
    QCOMPARE(ran.mid(3), (QStringList{"/* Clausula WHERE */", "WHERE UPPER(\"DESCRICAO\") LIKE :valor_pesquisa" + likeSuffix(dialect),
                                      "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
}

void TestPesquisaGlobal7::keys_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7::keys()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7 &d = dialog();

    int loads = 0;
    // Only resets that leave the dataset open count as a load, so closing or clearing the model is
    // not counted.
    const QMetaObject::Connection counting = connect(d.dataset(), &QAbstractItemModel::modelReset, this, [&] {
        if (d.dataset()->isOpen())
            ++loads;
    });
    QList<qint64> afterEnter, afterF3;
    bool openAfterEnter = false;
    bool focusStayed = false;
    qint64 secondListed = 0;
    const auto inDialog = whenShown(&d, [&] {
        child<QRadioButton>(d, "RadioMaiuscula")->click();
        child<QComboBox>(d, "ComboBox2")->setCurrentIndex(0); // Iniciado
        typeSearch(d, QStringLiteral("ab"));
        // Reset after typing, so only the load caused by Enter is counted.
        loads = 0;
        pressEnterInSearch(d);
        openAfterEnter = d.isVisible();
        // "ab" under "Iniciado" matches two rows, so Enter keeps the dialog open. Focus stays in
        // the search box, or no widget has focus.
        focusStayed = QApplication::focusWidget() == child<QLineEdit>(d, "Word_Search") || !QApplication::focusWidget();
        afterEnter = fieldValues(*d.dataset(), QStringLiteral("CODIGO"));
        QCOMPARE(loads, 1);

        typeSearch(d, QStringLiteral("c"));
        // F3 runs the search again with the new text "c", listing Caqui d'Água and Cebola (codes 5
        // and 10) as a second load.
        QTest::keyClick(child<QLineEdit>(d, "Word_Search"), Qt::Key_F3);
        afterF3 = fieldValues(*d.dataset(), QStringLiteral("CODIGO"));
        QCOMPARE(loads, 2);

        auto *grid = child<QTableView>(d, "DBGrid1");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        secondListed = afterF3.value(1);
        // Down moves from the first row to the second, and Return confirms it, so the answer
        // should be 10.
        QTest::keyClick(grid, Qt::Key_Return);
    });
    const QVariant answer = d.Open(LookupFixture::productStatement(), 1, 2, 1, lookup::pgWordSearch, QStringLiteral("CODIGO"));
    // Disconnected here because the lambda captures locals of this function.
    disconnect(counting);
    QVERIFY(openAfterEnter);
    QVERIFY(focusStayed);
    QCOMPARE(afterEnter, (QList<qint64>{1, 2}));
    QCOMPARE(afterF3, (QList<qint64>{5, 10}));
    QCOMPARE(answer.toLongLong(), secondListed);
}

void TestPesquisaGlobal7::cancelGivesNullAndKeepsSearchText_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7::cancelGivesNullAndKeepsSearchText()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7 &d = dialog();
    const QString sql = LookupFixture::productStatement();

    int filtered = 0;
    const auto inDialog = whenShown(&d, [&] {
        child<QRadioButton>(d, "RadioMinuscula")->click();
        // "RadioMinuscula" lowers "TESTE", matching "a_b teste" and "axb teste".
        typeSearch(d, QStringLiteral("TESTE"));
        pressEnterInSearch(d);
        filtered = d.dataset()->recordCount();
        child<QToolButton>(d, "B_Cancela")->click();
    });
    QVERIFY(d.Open(sql, 1, 2, 3, lookup::pgWordSearch, QString()).isNull());
    QCOMPARE(filtered, 2);

    QString kept, selected;
    bool lowerKept = false;
    int unfiltered = 0;
    // On reopening, the previous text is kept and selected and "RadioMinuscula" stays checked, but
    // all 12 rows are listed unfiltered.
    const auto reopened = whenShown(&d, [&] {
        auto *word = child<QLineEdit>(d, "Word_Search");
        kept = word->text();
        selected = word->selectedText();
        lowerKept = child<QRadioButton>(d, "RadioMinuscula")->isChecked();
        unfiltered = d.dataset()->recordCount();
        d.close(); // the window's close box
    });
    QVERIFY(d.Open(sql, 1, 2, 3, lookup::pgWordSearch, QString()).isNull());
    QCOMPARE(kept, QStringLiteral("TESTE"));
    QCOMPARE(selected, QStringLiteral("TESTE"));
    QVERIFY(lowerKept);
    QCOMPARE(unfiltered, 12);

    // Escape in the grid cancels as well and gives null.
    const auto escaped = whenShown(&d, [&] { QTest::keyClick(child<QTableView>(d, "DBGrid1"), Qt::Key_Escape); });
    QVERIFY(d.Open(sql, 1, 2, 3, lookup::pgWordSearch, QString()).isNull());
    // Puts the case button back on "RadioMaiuscula" for later tests, since the dialog keeps it
    // across openings.
    child<QRadioButton>(d, "RadioMaiuscula")->click();
}

void TestPesquisaGlobal7::singleStyle_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7::singleStyle()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7 &d = dialog();

    bool searchHidden = false, menuDisabled = false;
    int tag = -1;
    QStringList ranAfterF3;
    const auto inDialog = whenShown(&d, [&] {
        // pgSingle hides Panel1 and B_Localiza and disables the first popup entry.
        searchHidden = child<QWidget>(d, "Panel1")->isHidden() && child<QToolButton>(d, "B_Localiza")->isHidden();
        menuDisabled = !child<QMenu>(d, "PopupMenu1")->actions().first()->isEnabled();
        tag = d.Tag();
        auto *grid = child<QTableView>(d, "DBGrid1");
        QTest::keyClick(grid, Qt::Key_F3);
        ranAfterF3 = d.workingStatement();
        // Rows are ordered by CODIGO, so row 2 is code 3, and column 1 is its description. Open's
        // first argument 2 returns DESCRICAO, so the answer is "ação direta".
        const QRect cell = grid->visualRect(d.dataset()->index(2, 1));
        doubleClickCell(grid, cell);
    });
    const QVariant answer = d.Open(LookupFixture::productStatement(), 2, 0, 0, lookup::pgSingle, QStringLiteral("CODIGO"));
    QVERIFY(searchHidden);
    QVERIFY(menuDisabled);
    QCOMPARE(tag, 0);
    // F3 does nothing without the search controls: no condition was added.
    QCOMPARE(ranAfterF3, (QStringList{"SELECT T.* FROM (", LookupFixture::productStatement(), ") T", "/* Clausula WHERE */",
                                      "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    QCOMPARE(answer.toString(), QStringLiteral("ação direta"));
}

// Rows as tall as a line of text, columns that fill the grid, and the case buttons in
// the order "Maiúsculas", "Minúsculas", "Idêntico", with and without the search controls.
void TestPesquisaGlobal7::gridAndCaseButtonsLayout_data()
{
    testsupport::addEngineColumn();
    QTest::addColumn<int>("style");
    for (Dialect d : testsupport::engines()) {
        const QByteArray e = testsupport::engineName(d).toLatin1();
        // Every engine runs both styles, so the case-button order is checked with and without the
        // search controls.
        QTest::addRow("%s/word-search", e.constData()) << d << int(lookup::pgWordSearch);
        QTest::addRow("%s/single", e.constData()) << d << int(lookup::pgSingle);
    }
}

void TestPesquisaGlobal7::gridAndCaseButtonsLayout()
{
    QFETCH(Dialect, dialect);
    QFETCH(int, style);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7 &d = dialog();

    GridLayoutSeen seen;
    const auto inDialog = whenShown(&d, [&] {
        seen = gridLayoutOf(d, *child<QTableView>(d, "DBGrid1"));
        // The screenshots are saved from the SQLite runs only, so one picture per style is
        // written.
        if (dialect == Dialect::Sqlite)
            saveScreenshot(d, style == lookup::pgWordSearch ? QStringLiteral("lookup-single-word-search") : QStringLiteral("lookup-single-list"));
    });
    d.Open(LookupFixture::productStatement(), 1, 2, 3, lookup::pgStyle(style), QStringLiteral("CODIGO"));
    // Rows must be exactly as tall as their cells ask, at least one line of text but under 30 px,
    // and the shown columns must reach across the whole viewport.
    QCOMPARE(seen.rowPx, seen.rowNeedsPx);
    QVERIFY2(seen.rowPx >= seen.textPx && seen.rowPx < 30, qPrintable(QStringLiteral("row %1 px, text %2 px").arg(seen.rowPx).arg(seen.textPx)));
    QVERIFY2(seen.columnsPx >= seen.viewportPx, qPrintable(QStringLiteral("columns %1 px of %2 px").arg(seen.columnsPx).arg(seen.viewportPx)));
    if (style == lookup::pgWordSearch)
        QCOMPARE(seen.caseOrder, (QStringList{"RadioMaiuscula", "RadioMinuscula", "RadioIdentico"}));
    else
        QVERIFY(seen.caseOrder.isEmpty()); // hidden with the search controls
}

void TestPesquisaGlobal7::errors_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7::errors()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    TF_PesquisaGlobal7 &d = dialog();

    // A statement the database rejects reaches the caller before the dialog shows.
    bool shown = false;
    // Open throws before the dialog shows, so the timer finds it hidden and shown stays false.
    const auto inDialog = whenShown(&d, [&] { shown = d.isVisible(); });
    QVERIFY_THROWS_EXCEPTION(data::DatabaseError,
                             d.Open(QStringLiteral("select nope from produto"), 1, 2, 3, lookup::pgWordSearch, QString()));
    QCoreApplication::processEvents(); // the pending timer finds the dialog hidden
    QVERIFY(!shown);

    // A default column outside the list: the search reports it and empties the list.
    int listedAfterError = -1;
    const auto badColumn = whenShown(&d, [&] {
        // Enter searches with the empty text; the search reports the out-of-range column and
        // leaves the list empty.
        pressEnterInSearch(d);
        listedAfterError = d.dataset()->recordCount();
    });
    d.Open(LookupFixture::productStatement(), 1, 9, 3, lookup::pgWordSearch, QString());
    // The message is captured in place of a message box, word for word.
    QCOMPARE(m_fixture->errors, QStringList{QStringLiteral("nenhuma coluna de pesquisa foi selecionada")});
    QCOMPARE(listedAfterError, 0);

    // An error of the database during a search shows the database's own text.
    m_fixture->errors.clear();
    data::Connection &connection = m_fixture->module().DBXConnection();
    connection.ensureOpen();
    // A throw-away table lets the test drop it while the dialog has its rows loaded.
    connection.executeScript(QStringLiteral("create table produto_temp (codigo integer, descricao varchar(20))"));
    connection.executeScript(QStringLiteral("insert into produto_temp values (1, 'um'), (2, 'dois')"));
    listedAfterError = -1;
    const auto droppedTable = whenShown(&d, [&] {
        // Dropping the table after Open loaded it makes F3's reload fail. Only that failure should
        // be reported, and its text names produto_temp.
        connection.executeScript(QStringLiteral("drop table produto_temp"));
        QTest::keyClick(child<QLineEdit>(d, "Word_Search"), Qt::Key_F3);
        listedAfterError = d.dataset()->recordCount();
    });
    d.Open(QStringLiteral("select codigo as \"CODIGO\", descricao as \"DESCRICAO\" from produto_temp"), 1, 2, 3, lookup::pgWordSearch,
           QString());
    QCOMPARE(m_fixture->errors.size(), 1);
    QVERIFY2(m_fixture->errors.first().contains(QLatin1String("produto_temp")), qPrintable(m_fixture->errors.first()));
    QCOMPARE(listedAfterError, 0);
}

void TestPesquisaGlobal7::serverCaseConversion_data() { testsupport::addEngineRows(); }
void TestPesquisaGlobal7::serverCaseConversion()
{
    QFETCH(Dialect, dialect);
    R01_REQUIRE_ENGINE(dialect);
    m_fixture->use(dialect);
    // Checks that the engine's upper() and lower() convert accented letters. data::toUpperText and
    // data::toLowerText must give the same results, so text converted on either side matches. The
    // ci column confirms that LIKE distinguishes case on this connection, which the as-typed
    // search cases rely on.
    data::Query query(m_fixture->module().DBXConnection(),
                      QStringList{QStringLiteral("select upper(:mixed) as u, lower(:mixed) as l,"),
                                  QStringLiteral("       case when 'Abc' like 'abc' then 1 else 0 end as ci")});
    const QString mixed = QStringLiteral("Ação Érica über ñandú");
    query.setText(QStringLiteral("mixed"), mixed);
    query.open();
    QCOMPARE(query.field(QStringLiteral("u")).asString(), QStringLiteral("AÇÃO ÉRICA ÜBER ÑANDÚ"));
    QCOMPARE(query.field(QStringLiteral("l")).asString(), QStringLiteral("ação érica über ñandú"));
    QCOMPARE(data::toUpperText(mixed), query.field(QStringLiteral("u")).asString());
    QCOMPARE(data::toLowerText(mixed), query.field(QStringLiteral("l")).asString());
    QCOMPARE(query.field(QStringLiteral("ci")).asInteger(), 0); // LIKE compares letters as written
}

QTEST_MAIN(TestPesquisaGlobal7)
#include "tst_pesquisaglobal7.moc"
