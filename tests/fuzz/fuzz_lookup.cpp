// The search text of the lookup dialogs, through the code both dialogs search with
// (LookupSearch: the condition built from the text, the column, the operator and the
// letter case, then the working statement run on the main connection). Every text gives
// rows of the table or a clear error, never a change to the database: the table's
// content and the database's list of objects are compared after every search.
//
// --engine sqlite (default) or --engine postgres (the server named in R01_TEST_PG;
// without it the program reports a skip).
#include "fuzzrun.h"
#include "lookup/lookupsearch.h"
#include "lookup/resulttablemodel.h"
#include "lookup/searchcondition.h"
#include "lookup/searchcontrols.h"
#include "lookup/lookupfixture.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/tglobal_library.h"
#include "support/testdatabases.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int SkipStatus = 77;

const fuzz::TextGenerator &generator()
{
    static const fuzz::TextGenerator g({QStringLiteral("Aba"), QStringLiteral("ação"), QStringLiteral("50%"), QStringLiteral("a_b"),
                                        QStringLiteral("back\\slash"), QStringLiteral("Caqui d'Água"), QStringLiteral("7"),
                                        QStringLiteral("'; drop table produto; --"), QStringLiteral("\" or 1=1 --"),
                                        QStringLiteral("%_%\\%"), QStringLiteral("Ébano"), QStringLiteral("1e400")},
                                       QStringLiteral("%_\\'\";-*/()=<>:?$@ÁáÇçÉé"));
    return g;
}

// The database's state that no search may change: its objects and the table's rows.
QByteArray databaseChecksum(data::Connection &connection)
{
    const QStringList objects = connection.dialect() == data::Dialect::Postgres
        ? QStringList{QStringLiteral("select table_schema || '.' || table_name || ':' || table_type as o from information_schema.tables"
                                     " where table_schema not in ('pg_catalog', 'information_schema') order by 1")}
        : QStringList{QStringLiteral("select type || ':' || name || ':' || coalesce(sql, '') as o from sqlite_master order by 1")};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QStringList &text : {objects, QStringList{QStringLiteral("select codigo, descricao, ativo from produto order by codigo")}}) {
        data::Query query(connection, text);
        query.open();
        for (int r = 0; r < query.rowCount(); ++r) {
            for (const QVariant &value : query.row(r))
                hash.addData((value.isNull() ? QStringLiteral("<null>") : value.toString()).toUtf8() + '\x1f');
            hash.addData("\x1e");
        }
    }
    return hash.result();
}

// The search controls of a dialog, on a plain widget, and what stands behind its grid.
struct Search
{
    QWidget form;
    QComboBox *columnBox = new QComboBox(&form);
    QComboBox *operatorBox = new QComboBox(&form);
    QRadioButton *upperCase = new QRadioButton(&form);
    QRadioButton *lowerCase = new QRadioButton(&form);
    QRadioButton *asTyped = new QRadioButton(&form);
    QLineEdit *searchText = new QLineEdit(&form);
    lookup::ResultTableModel rows;
    lookup::LookupSearch search;
    lookup::SearchControls controls;

    explicit Search(data::Connection &connection)
        : search(connection, rows)
    {
        operatorBox->addItems(lookup::searchOperators());
        controls.columnBox = columnBox;
        controls.operatorBox = operatorBox;
        controls.upperCase = upperCase;
        controls.lowerCase = lowerCase;
        controls.searchText = searchText;
    }
};

struct Run
{
    LookupFixture fixture;
    std::unique_ptr<Search> search;
    QByteArray checksum;
    int tableRows = 0;
};

void searchOnce(Run &run, fuzz::Random &random)
{
    Search &s = *run.search;
    if (!s.rows.isOpen()) { // as a dialog opens: the caller's statement, all rows
        s.search.start(LookupFixture::productStatement());
        s.search.reopen();
        s.columnBox->clear();
        s.columnBox->addItems(s.rows.fieldNames());
    }
    s.columnBox->setCurrentIndex(random.chance(97) ? random.between(0, s.columnBox->count() - 1) : -1);
    s.operatorBox->setCurrentIndex(random.chance(98) ? random.between(0, s.operatorBox->count() - 1) : -1);
    const int mode = random.between(0, 2);
    (mode == 0 ? s.upperCase : mode == 1 ? s.lowerCase : s.asTyped)->setChecked(true);
    const QString text = generator().text(random);
    s.searchText->setText(text);
    if (random.chance(30)) // the multiple-selection dialog's "active only" line
        s.search.statement().setActivity(QStringLiteral("SITUACAO"), 1);
    else
        s.search.statement().clearActivity();

    const QString described = QStringLiteral("\"%1\" %2 on %3 (%4)")
                                  .arg(fuzz::printable(text), s.operatorBox->currentText(), s.columnBox->currentText(),
                                       QStringList{"upper case", "lower case", "as typed"}.at(mode));
    QString error;
    try {
        s.search.setCondition(s.controls);
        s.search.reopen();
    } catch (const std::exception &e) {
        s.rows.close(); // as the dialogs do
        error = QString::fromUtf8(e.what());
        fuzz::check(!error.trimmed().isEmpty(), QStringLiteral("an empty error for %1").arg(described));
    }
    if (error.isEmpty()) {
        fuzz::check(s.rows.recordCount() <= run.tableRows, QStringLiteral("%1 listed %2 rows of %3").arg(described).arg(s.rows.recordCount()).arg(run.tableRows));
        // An exact comparison as typed on the text column lists only that text.
        if (mode == 2 && s.operatorBox->currentText() == QLatin1String("=") && s.columnBox->currentText() == QLatin1String("DESCRICAO")) {
            const int field = s.rows.fieldNames().indexOf(QStringLiteral("DESCRICAO"));
            for (int r = 0; r < s.rows.recordCount(); ++r)
                fuzz::check(s.rows.fieldValue(r, field).toString() == text.trimmed(),
                            QStringLiteral("%1 listed \"%2\"").arg(described, fuzz::printable(s.rows.fieldValue(r, field).toString())));
        }
    }
    const QByteArray after = databaseChecksum(run.fixture.module().DBXConnection());
    fuzz::check(after == run.checksum, QStringLiteral("the database changed after %1%2").arg(described, error.isEmpty() ? QString() : QStringLiteral(" (error: %1)").arg(error)));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    fuzz::dropQtWarnings();
    // --engine is this program's own; the rest goes to the runner.
    std::vector<char *> rest{argv[0]};
    data::Dialect dialect = data::Dialect::Sqlite;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--engine") == 0 && i + 1 < argc) {
            dialect = std::strcmp(argv[++i], "postgres") == 0 ? data::Dialect::Postgres : data::Dialect::Sqlite;
            continue;
        }
        rest.push_back(argv[i]);
    }
    if (dialect == data::Dialect::Postgres && !testsupport::postgresAvailable()) {
        std::printf("fuzz_lookup: skipped, R01_TEST_PG names no PostgreSQL server\n");
        return SkipStatus;
    }
    Run run;
    try {
        run.fixture.use(dialect);
        run.search = std::make_unique<Search>(run.fixture.module().DBXConnection());
        run.tableRows = run.fixture.productCount();
        run.checksum = databaseChecksum(run.fixture.module().DBXConnection());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "fuzz_lookup: the fixture database failed: %s\n", error.what());
        return 1;
    }
    const char *name = dialect == data::Dialect::Postgres ? "fuzz_lookup (postgres)" : "fuzz_lookup (sqlite)";
    return fuzz::runInputs(name, int(rest.size()), rest.data(), dialect == data::Dialect::Postgres ? 500 : 2000,
                           [&run](fuzz::Random &random) { searchOnce(run, random); });
}
