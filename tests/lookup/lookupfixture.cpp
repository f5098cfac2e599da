/*
 * Builds the shared environment for the lookup dialog tests: one database per engine in a
 * temporary folder, filled with twelve product rows and a view, and the module whose main
 * connection the dialogs query. While a LookupFixture lives, it routes every dialog message into
 * errors or informations through the message reporter. Call use() before each test: it points the
 * connection at that engine's database and clears the captured messages. LookupTestCase creates
 * the fixture and then the dialogs once per program, and releases them in reverse order. The free
 * helpers read back combo texts, field values, widget reading order and grid geometry, and save
 * screenshots.
 */
#include "lookupfixture.h"

#include "data/connection.h"
#include "data/query.h"
#include "data/tglobal_library.h"
#include "lookup/lookupdialogs.h"
#include "lookup/messagereporter.h"
#include "lookup/resulttablemodel.h"
#include "support/startup.h"
#include "support/testdatabases.h"

#include <QDir>
#include <QTest>

LookupFixture::LookupFixture()
    : m_module((testsupport::startUp(), std::make_unique<data::TGlobal_Library>()))
{
    // An empty after-connect handler means no routine runs on this connection after it connects.
    m_module->DBXConnection().setAfterConnect({});
    // Error messages go to errors and every other kind goes to informations. The lambda captures
    // this, so the destructor must remove the reporter before these lists are destroyed.
    lookup::setMessageReporter([this](QWidget *, lookup::MessageKind kind, const QString &text) {
        (kind == lookup::MessageKind::Error ? errors : informations) << text;
    });
}

LookupFixture::~LookupFixture()
{
    // Resetting to an empty reporter keeps a message raised after the fixture is gone from writing
    // through a dangling this.
    lookup::setMessageReporter({});
}

QString LookupFixture::productStatement()
{
    // The aliases are double-quoted so the reported names keep this upper case on PostgreSQL,
    // which folds unquoted names to lower case. Tests look columns up by these exact names.
    return QStringLiteral("select codigo as \"CODIGO\", descricao as \"DESCRICAO\", ativo as \"SITUACAO\" from produto");
}

QString LookupFixture::createDatabase(data::Dialect dialect)
{
    const QString database = testsupport::freshDatabase(dialect, QStringLiteral("r01_lookup"), m_dir);
    // A separate connection named setup builds the schema, so the module's main connection is not
    // touched until use().
    data::Connection setup(QStringLiteral("setup"));
    setup.setParam(QLatin1String(data::Connection::DatabaseParam), database);
    setup.open();
    // PostgreSQL gets fixed-width numeric and varchar columns; the other dialect gets integer and
    // text.
    setup.executeScript(dialect == data::Dialect::Postgres
                            ? QStringLiteral("create table produto (codigo numeric(8,0) primary key, descricao varchar(60),"
                                             " ativo numeric(1,0) not null)")
                            : QStringLiteral("create table produto (codigo integer primary key, descricao text, ativo integer not null)"));
    // Each row covers a search edge case: accented letters, an apostrophe doubled as '' in SQL, a
    // null description on code 6, the LIKE wildcards % and _, and one backslash (the C++ literal's
    // two). Codes 4, 9 and 10 are inactive.
    setup.executeScript(QStringLiteral(
        "insert into produto (codigo, descricao, ativo) values"
        " (1, 'Abacate', 1), (2, 'Abóbora', 1), (3, 'ação direta', 1), (4, 'Banana', 0),"
        " (5, 'Caqui d''Água', 1), (6, null, 1), (7, '50% desconto', 1), (8, 'a_b teste', 1),"
        " (9, 'axb teste', 0), (10, 'Cebola', 0), (11, 'Ébano escuro', 1), (12, 'back\\slash', 1)"));
    setup.executeScript(QStringLiteral("create view cadastro_ativos as select codigo, descricao, ativo from produto"));
    return database;
}

void LookupFixture::use(data::Dialect dialect)
{
    // Entries are indexed by the dialect's integer value. An empty name means that engine's
    // database was not made yet, so each is created once and reused by every later test.
    QString &database = m_databases[int(dialect)];
    if (database.isEmpty())
        database = createDatabase(dialect);
    data::Connection &connection = m_module->DBXConnection();
    // The parameter is set only when it differs, so repeated use of one engine leaves the
    // connection alone.
    if (connection.param(QLatin1String(data::Connection::DatabaseParam)) != database)
        connection.setParam(QLatin1String(data::Connection::DatabaseParam), database);
    // Clearing here gives each test its own record of messages.
    errors.clear();
    informations.clear();
}

int LookupFixture::productCount()
{
    // Tests call this after feeding hostile search texts, so a count still at 12 shows the table
    // was neither dropped nor altered.
    data::Query count(m_module->DBXConnection(), QStringList{QStringLiteral("select count(*) as n from produto")});
    count.open();
    return int(count.field(QStringLiteral("n")).asInteger());
}

LookupTestCase::LookupTestCase() = default;
LookupTestCase::~LookupTestCase() = default;

void LookupTestCase::initTestCase()
{
    // The fixture comes first so the dialogs bind to its main connection. cleanupTestCase undoes
    // the two steps in reverse order.
    m_fixture = std::make_unique<LookupFixture>();
    lookup::createLookupDialogs(m_fixture->module().DBXConnection());
}

void LookupTestCase::cleanupTestCase()
{
    // The dialogs are released before the fixture because they use its connection.
    lookup::releaseLookupDialogs();
    m_fixture.reset();
}

QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QList<qint64> fieldValues(const lookup::ResultTableModel &dataset, const QString &field)
{
    const int index = dataset.fieldNames().indexOf(field);
    QList<qint64> values;
    for (int r = 0; r < dataset.recordCount(); ++r)
        values << dataset.fieldValue(r, index).toLongLong();
    return values;
}

QStringList readingOrder(QWidget &dialog, const QStringList &names)
{
    QList<QPair<QPoint, QString>> placed;
    for (const QString &name : names) {
        QWidget *widget = dialog.findChild<QWidget *>(name);
        // Missing widgets and widgets hidden relative to the dialog are left out, so a hidden
        // group gives an empty list.
        if (!widget || !widget->isVisibleTo(&dialog))
            continue;
        // mapTo gives each top-left corner in dialog coordinates, so widgets under different
        // parents can be compared.
        placed << qMakePair(widget->mapTo(&dialog, QPoint(0, 0)), name);
    }
    // Top to bottom; on one line (tops within a few pixels), left to right.
    std::sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) {
        // Tops at y=10 and y=13 count as one line and are ordered by x. Tops at y=10 and y=20 are
        // ordered by y.
        if (qAbs(a.first.y() - b.first.y()) > 4)
            return a.first.y() < b.first.y();
        return a.first.x() < b.first.x();
    });
    QStringList order;
    for (const auto &entry : std::as_const(placed))
        order << entry.second;
    return order;
}

int shownColumnsWidth(const QTableView &grid)
{
    int widthPx = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        // Hidden columns, such as a row-id column, add nothing to the total.
        if (!grid.isColumnHidden(c))
            widthPx += grid.columnWidth(c);
    }
    return widthPx;
}

GridLayoutSeen gridLayoutOf(QWidget &dialog, QTableView &grid)
{
    GridLayoutSeen seen;
    // Only the first row is measured; a test compares it with the size hint to see that rows are
    // sized to their content.
    seen.rowPx = grid.rowHeight(0);
    // QTableView redeclares sizeHintForRow as protected; casting to QAbstractItemView reaches the
    // public declaration.
    seen.rowNeedsPx = static_cast<QAbstractItemView &>(grid).sizeHintForRow(0);
    seen.textPx = grid.fontMetrics().height();
    seen.columnsPx = shownColumnsWidth(grid);
    seen.viewportPx = grid.viewport()->width();
    seen.caseOrder = readingOrder(dialog, {"RadioIdentico", "RadioMinuscula", "RadioMaiuscula"});
    return seen;
}

void saveScreenshot(QWidget &window, const QString &name)
{
    // Uses R01_BUILD_DIR when it is set, else the current directory. If the folder cannot be made,
    // nothing is saved, and a failed save is ignored.
    const QString folder = QDir(qEnvironmentVariable("R01_BUILD_DIR", QDir::currentPath())).filePath(QStringLiteral("screenshots"));
    if (QDir().mkpath(folder))
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
