// The report's exports, made by the real r01 program on each engine: the workbook read
// back with openpyxl and compared cell by cell with what r01 rows and r01 legends print
// (under the page's column headings, blank texts as empty cells, the destinations legend
// with its total),
// and the archival PDF read back with poppler's tools and compared with the plain one.
#include "data/connection.h"
#include "data/pgconninfo.h"
#include "outputs/pdfarchive.h"
#include "hostdbsetup/demogenerator.h"
#include "support/hostdbfixture.h"
#include "support/programrun.h"
#include "support/smalldisk.h"
#include "support/testdatabases.h"
#include "support/workbookreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QXmlStreamReader>

using data::Dialect;

// Registers the engine enum with Qt's metatype system so QTest::addColumn<Dialect> and QFETCH can
// carry it as a column of the data tables that addEnginesAndListings builds.
Q_DECLARE_METATYPE(data::Dialect)

namespace {

// A login of this program's own: logins belong to the whole server, and other test
// programs running beside this one give theirs other passwords.
const QString DemoUser = QStringLiteral("r01_demo_export");
// Used twice: demoDay gives it to loginConnection when it makes the Postgres login, and m_programs
// pairs it with R01_PASSWORD for the r01 runs.
const QString DemoPassword = QStringLiteral("demo-pass");

using Run = testsupport::ProgramRun;

// The sheet names in workbook order, read from each sheet object's "name"; a sheet without that
// key adds an empty name, which then fails the comparison with the expected list.
QStringList sheetNames(const QJsonArray &sheets)
{
    QStringList names;
    for (const QJsonValue &sheet : sheets)
        names << sheet.toObject().value(QLatin1String("name")).toString();
    return names;
}

QString unescapeTsv(const QString &field)
{
    QString text;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // The bound check means a backslash that ends the field has nothing to escape and is kept
        // as written.
        if (field.at(i) == QLatin1Char('\\') && i + 1 < field.size()) {
            const QChar next = field.at(++i);
            text += next == QLatin1Char('t') ? QChar(u'\t') : next == QLatin1Char('n') ? QChar(u'\n') : next == QLatin1Char('r') ? QChar(u'\r') : next;
        } else {
            text += field.at(i);
        }
    }
    return text;
}

// The lines of a TSV text, each split into its unescaped fields.
QList<QStringList> tsvLines(const QString &text)
{
    QList<QStringList> lines;
    // Lines are cut at newlines and fields at tabs before unescaping, so an escaped \t or \n
    // inside a field never splits it.
    QStringList raw = text.split(QLatin1Char('\n'));
    // Drops only the empty piece after the final newline; empty lines inside the text stay as a
    // single empty field, which compareLegends reads as the blank line between legends.
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    for (const QString &line : std::as_const(raw)) {
        QStringList fields;
        for (const QString &field : line.split(QLatin1Char('\t')))
            fields << unescapeTsv(field);
        lines << fields;
    }
    return lines;
}

// A cell against the text the command prints: numbers as numbers of the same value,
// date-times as date-times of the same minute, texts as the same text; an empty field
// is an empty cell.
QString cellMismatch(const QJsonValue &cell, const QString &printed, const QString &kind)
{
    // Returns an empty string on a match and a description otherwise. An empty printed field
    // requires a JSON null cell; anything else must be an object whose "t" equals kind and whose
    // "v" matches.
    if (printed.isEmpty())
        return cell.isNull() ? QString() : QStringLiteral("expected an empty cell");
    const QJsonObject object = cell.toObject();
    const QString type = object.value(QLatin1String("t")).toString();
    const QString value = object.value(QLatin1String("v")).toString();
    if (type != kind)
        return QStringLiteral("type %1, expected %2 (value %3, printed %4)").arg(type, kind, value, printed);
    // Numbers are compared as doubles, so "5" and "5.0" match; texts and dates ("s" and "d") must
    // match character for character.
    if (kind == QLatin1String("n"))
        return value.toDouble() == printed.toDouble() ? QString() : QStringLiteral("%1 is not %2").arg(value, printed);
    return value == printed ? QString() : QStringLiteral("\"%1\" is not \"%2\"").arg(value, printed);
}

// A null cell, or one without "b", counts as not bold.
bool isBold(const QJsonValue &cell)
{
    return cell.toObject().value(QLatin1String("b")).toBool();
}

// Turns a 0-based column index into spreadsheet letters in bijective base 26. Column 20 gives "U";
// column 27 starts with n = 28, takes (27 % 26) = 1 for "B", then n = 1 gives "A", so "AB".
QString columnLetter(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

// The sheet "Legendas" against r01 legends: titles and header rows bold, counts numeric,
// and after the destinations legend's rows a bold "Total" with the sum of their counts.
void compareLegends(const QJsonObject &sheet, const QString &printed)
{
    // Two counters run side by side: row walks the printed lines and cellRow walks the sheet rows.
    // cellRow moves one further than row when the inserted total row is checked.
    const QList<QStringList> lines = tsvLines(printed);
    const QJsonArray cells = sheet.value(QLatin1String("cells")).toArray();
    // One extra sheet row: the single "Total" row placed after the destinations legend's rows.
    QCOMPARE(cells.size(), lines.size() + 1);
    bool headerNext = false;
    QStringList header;
    QString title;
    double count = 0; // of the legend's rows so far
    int cellRow = 0;
    // Consumes one sheet row. Its first cell must read "Total" in bold, and the cell under the
    // legend header's QTDE must hold count. The column must be above 0 because the first cell
    // holds the word "Total".
    const auto checkTotal = [&] {
        const QJsonArray cellsOfRow = cells.at(cellRow++).toArray();
        const QString where = QStringLiteral("Legendas row %1, the total").arg(cellRow);
        QCOMPARE(cellsOfRow.first().toObject().value(QLatin1String("v")).toString(), QStringLiteral("Total"));
        QVERIFY2(isBold(cellsOfRow.first()), qPrintable(where));
        const int column = int(header.indexOf(QStringLiteral("QTDE")));
        QVERIFY2(column > 0, qPrintable(where));
        const QString mismatch = cellMismatch(cellsOfRow.at(column), QString::number(count), QStringLiteral("n"));
        QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(where, mismatch)));
    };
    for (int row = 0; row < lines.size(); ++row) {
        const QStringList &fields = lines.at(row);
        // The destinations legend ends at the first blank line after its rows. The total is
        // checked before that blank line's sheet row, so the total sits between the last legend
        // row and the blank row. Clearing title makes this happen once.
        if (title == QStringLiteral("Habilitações") && !headerNext && fields.size() == 1 && fields.first().isEmpty()) {
            checkTotal();
            title.clear();
        }
        const QJsonArray cellsOfRow = cells.at(cellRow++).toArray();
        const QString where = QStringLiteral("Legendas row %1").arg(cellRow);
        // A blank separator line has to be a row of null cells in the sheet.
        if (fields.size() == 1 && fields.first().isEmpty()) {
            for (const QJsonValue &cell : cellsOfRow)
                QVERIFY2(cell.isNull(), qPrintable(where));
            continue;
        }
        // A line starting with "# " is a legend title. The sheet shows it without the prefix, in
        // bold. The next line is that legend's header, and the QTDE sum starts again from zero.
        if (fields.first().startsWith(QLatin1String("# "))) {
            title = fields.first().mid(2);
            QCOMPARE(cellsOfRow.first().toObject().value(QLatin1String("v")).toString(), title);
            QVERIFY2(isBold(cellsOfRow.first()), qPrintable(where));
            headerNext = true;
            count = 0;
            continue;
        }
        // The header row: the page's headings for the fields r01 legends names.
        static const QHash<QString, QString> headings{
            {QStringLiteral("PRIORIDADE"), QStringLiteral("Prioridade")}, {QStringLiteral("SIGLA"), QStringLiteral("Código")},
            {QStringLiteral("MOTIVO"), QStringLiteral("Código")},         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
            {QStringLiteral("QTDE"), QStringLiteral("Qtde")}};
        for (int column = 0; column < fields.size(); ++column) {
            // Header cells are always checked as text. Data cells take their field name from the
            // last header, and QTDE, PRIORIDADE and MOTIVO must be numeric cells.
            const QString name = headerNext ? QString() : header.value(column);
            const bool numeric = name == QLatin1String("QTDE") || name == QLatin1String("PRIORIDADE") || name == QLatin1String("MOTIVO");
            QString expected = fields.at(column);
            if (headerNext) {
                QVERIFY2(headings.contains(expected), qPrintable(expected));
                expected = headings.value(expected);
            }
            const QString mismatch = cellMismatch(cellsOfRow.at(column), expected, numeric ? QStringLiteral("n") : QStringLiteral("s"));
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("%1 column %2: %3").arg(where).arg(column + 1).arg(mismatch)));
            // Bold marks exactly the header cells; data cells must not be bold.
            QCOMPARE(isBold(cellsOfRow.at(column)), headerNext);
            // Sums the printed QTDE of every data row since the title, for checkTotal.
            if (name == QLatin1String("QTDE"))
                count += fields.at(column).toDouble();
        }
        // The header is stored only after its own row is checked, so the rows below it know their
        // field names.
        if (headerNext)
            header = fields;
        headerNext = false;
    }
    // Handles a destinations legend with no blank line after it, when it is the last legend
    // printed.
    if (title == QStringLiteral("Habilitações"))
        checkTotal();
    // Every sheet row must have been matched by a printed line or by the total.
    QCOMPARE(cellRow, int(cells.size()));
}

// Sorted names of everything in the folder, hidden and system entries included, so any leftover
// temporary file shows up in the comparisons.
QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    names.sort();
    return names;
}

} // namespace

// Runs the r01 program as a separate process against a demo database for each engine. Workbooks
// are read back through testsupport::readWorkbook and PDFs through poppler's command-line tools.
class TestR01Export : public QObject
{
    Q_OBJECT

private:
    // Built with the pair R01_PASSWORD and DemoPassword; every r01, pdfinfo and pdftotext call in
    // this class goes through it.
    const testsupport::ProgramRunner m_programs{{{QStringLiteral("R01_PASSWORD"), DemoPassword}}};
    QTemporaryDir m_dir;
    // Keyed by int(dialect); a key is present only after that engine's demo database has been
    // built.
    QHash<int, QString> m_server; // the --server value per engine

    // Builds the engine's demo database on first call and returns the arguments shared by every
    // command here. For SQLite the server value is the database's file path. For Postgres a login
    // connection for DemoUser is made first, and the server becomes a TCP URI with that user, an
    // empty password and the database's name. The owner connection is closed before the runs.
    QStringList demoDay(Dialect dialect)
    {
        if (!m_server.contains(int(dialect))) {
            QString database;
            auto owner = hostdbtest::installedDatabase(dialect, QStringLiteral("r01_export_") + testsupport::engineName(dialect), m_dir, &database);
            hostdb::DemoOptions options;
            options.demoUser = DemoUser; // may see companies 1 and 2
            hostdb::DemoGenerator(options).write(*owner);
            QString server = database;
            if (dialect == Dialect::Postgres) {
                hostdbtest::loginConnection(*owner, database, DemoUser, DemoPassword);
                server = testsupport::postgresTcpUri(DemoUser, QString(), data::parsePgConnInfo(database).dbname);
            }
            owner->close();
            m_server.insert(int(dialect), server);
        }
        // Index 1 is always the server value; workbookRefused relies on this to find and replace
        // the SQLite path.
        return {QStringLiteral("--server"), m_server.value(int(dialect)), QStringLiteral("--user"), DemoUser, QStringLiteral("--company"),
                QStringLiteral("1"), QStringLiteral("--line"), QStringLiteral("101"), QStringLiteral("--date"), QStringLiteral("15/12/2026")};
    }

    // One data row per engine and GTA listing, named like "<engine>-faixa" and "<engine>-toda".
    static void addEnginesAndListings()
    {
        QTest::addColumn<Dialect>("dialect");
        QTest::addColumn<QString>("gta");
        for (Dialect d : testsupport::engines()) {
            for (const char *gta : {"faixa", "toda"})
                QTest::newRow(qPrintable(testsupport::engineName(d) + QLatin1Char('-') + QLatin1String(gta))) << d << QString::fromLatin1(gta);
        }
    }

    // Each page's text; the emission date and time, which differ between two runs, masked.
    QStringList pageTexts(const QString &pdf) const
    {
        // The page count comes from pdfinfo's "Pages:" line; without that line the count is 0 and
        // the list is empty. Each page is extracted on its own with -f and -l, so a line moving to
        // another page shows as a difference in that page.
        const QString info = m_programs.output(QStringLiteral("pdfinfo"), {pdf});
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        // "Emissão:" followed by two whitespace-free tokens is cut back to "Emissão:", so two runs
        // at different times compare equal.
        static const QRegularExpression emission(QStringLiteral("Emissão:\\s+\\S+ \\S+"));
        QStringList texts;
        for (int page = 1; page <= pages; ++page) {
            QString text = m_programs.output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                                               QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
            texts << text.replace(emission, QStringLiteral("Emissão:"));
        }
        return texts;
    }

    // The text of each element of the XMP packet, by qualified name; fails on a packet
    // that is not well-formed XML.
    static QHash<QString, QString> xmpValues(const QString &packet)
    {
        QHash<QString, QString> values;
        QXmlStreamReader xml(packet);
        // Holds the character data seen since the last start or end tag. A leaf element stores its
        // own text; a container stores only what follows its last child, such as whitespace.
        QString text;
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                text.clear();
                break;
            case QXmlStreamReader::Characters:
                text += xml.text();
                break;
            case QXmlStreamReader::EndElement:
                // Keys are prefix:local names as written, for example "pdfaid:part". A name that
                // appears again overwrites the earlier value.
                values.insert(xml.qualifiedName().toString(), text);
                text.clear();
                break;
            default:
                break;
            }
        }
        // A parse error is reported under the key "error", which every caller checks before
        // reading values.
        if (xml.hasError())
            values.insert(QStringLiteral("error"), xml.errorString());
        return values;
    }

private Q_SLOTS:
    // Fails the whole program early when the scratch folder can't be made or no python with
    // openpyxl is found, because every workbook check reads back through it.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(!testsupport::pythonWithOpenpyxl().isEmpty(), "no python3 with openpyxl (the package python3-openpyxl)");
    }

    void rowsWorkbook_data() { addEnginesAndListings(); }
    // Prints the rows as TSV, then runs the same command with --format xlsx; the only output then
    // must be the workbook's path and a newline.
    void rowsWorkbook()
    {
        QFETCH(Dialect, dialect);
        QFETCH(QString, gta);
        R01_REQUIRE_ENGINE(dialect);
        const QStringList day = demoDay(dialect) + QStringList{QStringLiteral("--gta"), gta};
        const QList<QStringList> printed = tsvLines(m_programs.output(testsupport::r01Program(), QStringList{QStringLiteral("rows")} + day));
        // More than two lines: the field-name line and at least two data rows.
        QVERIFY(printed.size() > 2);
        const QString book = m_dir.filePath(QStringLiteral("rows-%1-%2.xlsx").arg(testsupport::engineName(dialect), gta));
        QCOMPARE(m_programs.output(testsupport::r01Program(), QStringList{QStringLiteral("rows")} + day + QStringList{QStringLiteral("--format"), QStringLiteral("xlsx"),
                                                                                       QStringLiteral("--output"), book}),
                 book + QLatin1Char('\n'));

        const QJsonArray sheets = testsupport::readWorkbook(book);
        QCOMPARE(sheetNames(sheets), (QStringList{QStringLiteral("Relatório"), QStringLiteral("Legendas")}));
        const QJsonObject rows = sheets.at(0).toObject();
        // The freeze at A2 keeps the heading row in view. The filter spans every column and one
        // row per printed line, header included: 21 fields give column "U", so 40 printed lines
        // would give "A1:U40".
        QCOMPARE(rows.value(QLatin1String("freeze")).toString(), QStringLiteral("A2"));
        const QStringList &fieldNames = printed.first();
        QCOMPARE(fieldNames.size(), 21);
        QCOMPARE(rows.value(QLatin1String("filter")).toString(), QStringLiteral("A1:%1%2").arg(columnLetter(int(fieldNames.size()) - 1)).arg(printed.size()));

        // The printed columns as the page heads them, left to right, then the fields the
        // page does not print; each with the field whose values `r01 rows` prints.
        const QList<std::pair<QString, QString>> columns = {
            {QStringLiteral("Lote"), QStringLiteral("SEQUENCIA")},
            {QStringLiteral("Curral"), QStringLiteral("CURRAL")},
            {QStringLiteral("Data de Chegada"), QStringLiteral("DATA_CHEGADA")},
            {QStringLiteral("Pecuarista"), QStringLiteral("PECUARISTA")},
            {QStringLiteral("Propriedade Rural"), QStringLiteral("PROPRIEDADE")},
            {QStringLiteral("Cidade"), QStringLiteral("CIDADE")},
            {QStringLiteral("Macho"), QStringLiteral("QUANTIDADE_BOI")},
            {QStringLiteral("Fêmea"), QStringLiteral("QUANTIDADE_VACA")},
            {QStringLiteral("Total"), QStringLiteral("QUANTIDADE_TOTAL")},
            {QStringLiteral("Habilitação"), QStringLiteral("SIGLA")},
            {QStringLiteral("GTA"), QStringLiteral("GTA")},
            {QStringLiteral("NC Qtde - Motivo"), QStringLiteral("QTDE_MOTIVO_NC")},
            {QStringLiteral("Empresa"), QStringLiteral("EMPRESA")},
            {QStringLiteral("Código da Empresa"), QStringLiteral("CODIGO_EMPRESA")},
            {QStringLiteral("Linha de Produção"), QStringLiteral("LINHA_PRODUCAO")},
            {QStringLiteral("Data do Abate"), QStringLiteral("P_DATA_ABATE")},
            {QStringLiteral("Lote (todas as linhas)"), QStringLiteral("SEQUENCIA_QUEBRA")},
            {QStringLiteral("Usuário"), QStringLiteral("USUARIO")},
            {QStringLiteral("Ordem no Lote"), QStringLiteral("INDICE_SEQUENCIA")},
            {QStringLiteral("Inspeção Federal"), QStringLiteral("SIF")},
            {QStringLiteral("Prioridade da Habilitação"), QStringLiteral("PRIORIDADE")},
        };
        // The sheet orders its columns as the page does, which can differ from the printed order,
        // so each column later finds its printed field by name.
        QCOMPARE(columns.size(), fieldNames.size());
        // Each field's expected cell kind: "n" for these numbers, "d" for the two moments, "s" for
        // every other field.
        const QStringList numbers = {QStringLiteral("SEQUENCIA"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("SEQUENCIA_QUEBRA"),
                                     QStringLiteral("QUANTIDADE_BOI"), QStringLiteral("QUANTIDADE_VACA"), QStringLiteral("QUANTIDADE_TOTAL"),
                                     QStringLiteral("INDICE_SEQUENCIA"), QStringLiteral("PRIORIDADE")};
        const QStringList moments = {QStringLiteral("P_DATA_ABATE"), QStringLiteral("DATA_CHEGADA")};
        const QJsonArray cells = rows.value(QLatin1String("cells")).toArray();
        // One sheet row per printed line; the sheet's first row holds the page's headings and is
        // checked separately.
        QCOMPARE(cells.size(), printed.size());
        const QJsonArray headings = cells.at(0).toArray();
        QCOMPARE(headings.size(), columns.size());
        for (int column = 0; column < columns.size(); ++column) {
            QCOMPARE(headings.at(column).toObject().value(QLatin1String("v")).toString(), columns.at(column).first);
            QVERIFY(isBold(headings.at(column)));
        }
        // Each column starts at its heading's length and grows with the longest line of any of its
        // cells. Multi-line texts are measured per line.
        QList<int> longest(columns.size(), 0);
        for (int column = 0; column < columns.size(); ++column)
            longest[column] = int(columns.at(column).first.size());
        int blanks = 0; // texts of a single blank, which the workbook leaves empty
        for (int row = 1; row < printed.size(); ++row) {
            const QJsonArray cellsOfRow = cells.at(row).toArray();
            QCOMPARE(cellsOfRow.size(), columns.size());
            QCOMPARE(printed.at(row).size(), fieldNames.size());
            for (int column = 0; column < columns.size(); ++column) {
                const QString &name = columns.at(column).second;
                const int printedColumn = int(fieldNames.indexOf(name));
                QVERIFY2(printedColumn >= 0, qPrintable(name));
                QString text = printed.at(row).at(printedColumn);
                // A text of one space stands for a blank; the workbook must leave that cell empty.
                if (text == QLatin1String(" ")) {
                    ++blanks;
                    text.clear();
                }
                const QString kind = numbers.contains(name) ? QStringLiteral("n") : moments.contains(name) ? QStringLiteral("d") : QStringLiteral("s");
                QString expected = text;
                // The slaughter date is a day only. Read back it carries a midnight time, so the
                // expected value is its first ten characters followed by " 00:00".
                if (kind == QLatin1String("d") && name == QLatin1String("P_DATA_ABATE"))
                    expected = text.left(10) + QStringLiteral(" 00:00"); // a day, read back at midnight
                const QString mismatch = cellMismatch(cellsOfRow.at(column), expected, kind);
                QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("row %1 %2: %3").arg(row + 1).arg(name, mismatch)));
                QVERIFY(!isBold(cellsOfRow.at(column)));
                // Date cells are measured at 10 characters for P_DATA_ABATE and 16 for
                // DATA_CHEGADA, not by their printed text.
                for (const QString &line : (kind == QLatin1String("d") ? expected.left(name == QLatin1String("P_DATA_ABATE") ? 10 : 16) : text).split(QLatin1Char('\n')))
                    longest[column] = qMax(longest.at(column), int(line.size()));
            }
        }
        // Requires at least one blank, so the blank-to-empty path is really exercised.
        QVERIFY(blanks > 0); // the lots' texts stand on their middle rows only
        // Every column at least as wide as its longest line (within the widest a column gets).
        const QJsonObject widths = rows.value(QLatin1String("widths")).toObject();
        for (int column = 0; column < columns.size(); ++column) {
            // Widths are keyed by column letter; a missing width reads as 0 and fails. The
            // required width is capped at 78, so a column whose longest line is 100 characters
            // passes at 78.
            const double width = widths.value(columnLetter(column)).toDouble();
            QVERIFY2(width >= qMin(longest.at(column), 78), qPrintable(QStringLiteral("%1: width %2 for %3 characters").arg(columns.at(column).first).arg(width).arg(longest.at(column))));
            // Dates are all digits: room for programs that draw digits wider than the unit.
            if (moments.contains(columns.at(column).second)) {
                // Dates need 1.25 units per character: at least 12.5 for the 10-character day and
                // 20 for the 16-character date-time.
                const int dateChars = columns.at(column).second == QLatin1String("P_DATA_ABATE") ? 10 : 16;
                QVERIFY2(width >= 1.25 * dateChars, qPrintable(QStringLiteral("%1: width %2 for a date of %3 characters").arg(columns.at(column).first).arg(width).arg(dateChars)));
            }
        }

        // The rows workbook's second sheet is held to the same rules as the legends workbook,
        // against r01 legends for the same day and listing.
        compareLegends(sheets.at(1).toObject(), m_programs.output(testsupport::r01Program(), QStringList{QStringLiteral("legends")} + day));
    }

    void legendsWorkbook_data() { addEnginesAndListings(); }
    // Uses the one-argument "--format=xlsx" form, while rowsWorkbook passes --format and xlsx
    // apart, so both spellings are run. The workbook must hold only the "Legendas" sheet.
    void legendsWorkbook()
    {
        QFETCH(Dialect, dialect);
        QFETCH(QString, gta);
        R01_REQUIRE_ENGINE(dialect);
        const QStringList day = demoDay(dialect) + QStringList{QStringLiteral("--gta"), gta};
        const QString book = m_dir.filePath(QStringLiteral("legends-%1-%2.xlsx").arg(testsupport::engineName(dialect), gta));
        m_programs.output(testsupport::r01Program(), QStringList{QStringLiteral("legends")} + day + QStringList{QStringLiteral("--format=xlsx"), QStringLiteral("--output"), book});
        const QJsonArray sheets = testsupport::readWorkbook(book);
        QCOMPARE(sheetNames(sheets), QStringList{QStringLiteral("Legendas")});
        compareLegends(sheets.at(0).toObject(), m_programs.output(testsupport::r01Program(), QStringList{QStringLiteral("legends")} + day));
    }

    // Bad requests and paths change nothing: no file appears, a file there keeps its
    // bytes, no temporary file stays behind.
    void workbookRefused_data()
    {
        QTest::addColumn<QString>("command");
        // The words OUT, DB and READONLY, and the prefix "OUT/", are replaced in workbookRefused
        // by paths in that run's own folder.
        QTest::addColumn<QStringList>("options"); // OUT stands for the output path, DB for the database
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        const QString xlsx = QStringLiteral("--format=xlsx");
        // Rows that refuse the request's options expect exit code 2. Rows that fail on the path or
        // the data expect 1, except a database as output, which also expects 2.
        QTest::newRow("xlsx-without-output") << "rows" << QStringList{xlsx} << 2 << "a opção --output é obrigatória";
        QTest::newRow("output-with-tsv") << "rows" << QStringList{QStringLiteral("--output"), QStringLiteral("OUT")} << 2 << "--output só vale com --format xlsx";
        QTest::newRow("output-with-csv-legends") << "legends" << QStringList{QStringLiteral("--format=csv"), QStringLiteral("--output"), QStringLiteral("OUT")} << 2
                                                 << "--output só vale com --format xlsx";
        QTest::newRow("folder-missing") << "rows" << QStringList{xlsx, QStringLiteral("--output"), QStringLiteral("OUT/missing/r.xlsx")} << 1 << "não existe";
        QTest::newRow("output-is-a-folder") << "legends" << QStringList{xlsx, QStringLiteral("--output"), QStringLiteral("OUT/")} << 1 << "indica uma pasta";
        QTest::newRow("output-is-the-database") << "rows" << QStringList{xlsx, QStringLiteral("--output"), QStringLiteral("DB")} << 2 << "arquivo de banco de dados";
        // Before the run this makes the existing workbook readable only. The run must keep its
        // "old" bytes and report the system's refusal.
        QTest::newRow("read-only-workbook-is-kept") << "legends" << QStringList{xlsx, QStringLiteral("--output"), QStringLiteral("READONLY")} << 1 << "Permission denied";
        QTest::newRow("unknown-line") << "rows" << QStringList{xlsx, QStringLiteral("--output"), QStringLiteral("OUT"), QStringLiteral("--line"), QStringLiteral("999")} << 1
                                      << "não é uma que este usuário pode escolher";
    }

    // Each row runs in a fresh folder holding an earlier "Report.xlsx" with the bytes "old" and a
    // copy of the SQLite demo database. After a refused run the exit code, the error text, the
    // empty standard output, the folder listing and both files' bytes are all checked.
    void workbookRefused()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("Report.xlsx"));
        { // an earlier workbook at the path
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        }
        const QString database = folder.filePath(QStringLiteral("copy.sqlite"));
        // The copy keeps the shared demo database untouched and gives the DB row a database file
        // inside the checked folder.
        QVERIFY(QFile::copy(demoDay(Dialect::Sqlite).at(1), database));
        const QByteArray databaseBefore = testsupport::fileBytes(database);
        QStringList args = demoDay(Dialect::Sqlite);
        args[1] = database;
        // Options are copied in order and their placeholders replaced. A READONLY whose permission
        // change fails falls through to the last branch and is passed on unchanged.
        for (qsizetype i = 0; i < options.size(); ++i) {
            QString option = options.at(i);
            if (option == QLatin1String("--line")) { // takes the place of the day's (an option given twice is refused)
                // ++i consumes the value, so "999" is not appended as an option of its own.
                args[args.indexOf(option) + 1] = options.at(++i);
                continue;
            }
            if (option == QLatin1String("DB"))
                option = database;
            else if (option == QLatin1String("OUT"))
                option = target;
            else if (option == QLatin1String("READONLY") && QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup))
                option = target;
            else
                option.replace(QLatin1String("OUT/"), folder.path() + QLatin1Char('/'));
            args << option;
        }
        const Run run = m_programs.run(testsupport::r01Program(), QStringList{command} + args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(error), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // Sorted by code point, so "Report.xlsx" comes before "copy.sqlite".
        QCOMPARE(entries(folder.path()), (QStringList{QStringLiteral("Report.xlsx"), QStringLiteral("copy.sqlite")}));
        QCOMPARE(testsupport::fileBytes(target), QByteArray("old"));
        QCOMPARE(testsupport::fileBytes(database), databaseBefore);
    }

    // A workbook replaces the file at its path, and a disk that fills up while the
    // workbook is written leaves that file as it was.
    void workbookReplacesOrKeepsTheFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("rows-replace") << "rows" << false;
        QTest::newRow("legends-replace") << "legends" << false;
        QTest::newRow("rows-disk-full") << "rows" << true;
    }

    // Runs on a small mounted filesystem from SmallDisk and skips the row when none can be
    // mounted.
    void workbookReplacesOrKeepsTheFile()
    {
        QFETCH(QString, command);
        QFETCH(bool, diskFull);
        testsupport::SmallDisk disk(512);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.reason()));
        const QString target = disk.filePath(QStringLiteral("Report.xlsx"));
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        }
        // In the disk-full row, fill leaves a file named "filler", which the final listing expects
        // beside the old workbook.
        if (diskFull)
            disk.fill(2048);
        const QStringList args = QStringList{command} + demoDay(Dialect::Sqlite) + QStringList{QStringLiteral("--format"), QStringLiteral("xlsx"), QStringLiteral("--output"), target};
        const Run run = m_programs.run(testsupport::r01Program(), args);
        QStringList expected{QStringLiteral("Report.xlsx")};
        if (diskFull) {
            QCOMPARE(run.exitCode, 1);
            // The writer's library may say more before it; the command's own line comes last.
            const QString last = run.err.trimmed().section(QLatin1Char('\n'), -1);
            QVERIFY2(last.startsWith(QStringLiteral("r01: Não foi possível gravar ") + target) && last.contains(QLatin1String("space")), qPrintable(run.err));
            QCOMPARE(testsupport::fileBytes(target), QByteArray("old"));
            expected << QStringLiteral("filler");
        } else {
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.out, target + QLatin1Char('\n'));
            // An xlsx workbook is a zip archive, and zip files begin with "PK". The workbook must
            // also read back with at least one sheet.
            QVERIFY(testsupport::fileBytes(target).startsWith("PK"));
            QVERIFY(!testsupport::readWorkbook(target).isEmpty());
        }
        // No temporary or partial file may remain beside the target.
        QCOMPARE(entries(disk.path()), expected);
    }

    void archivalPdf_data() { addEnginesAndListings(); }
    // Makes a plain report and an archival one from the same day. The archival run is bracketed by
    // times one second before and after it, so a generation time cut to whole seconds still falls
    // inside.
    void archivalPdf()
    {
        QFETCH(Dialect, dialect);
        QFETCH(QString, gta);
        R01_REQUIRE_ENGINE(dialect);
        const QStringList day = demoDay(dialect) + QStringList{QStringLiteral("--gta"), gta};
        const QString plain = m_dir.filePath(QStringLiteral("plain-%1-%2.pdf").arg(testsupport::engineName(dialect), gta));
        const QString archival = m_dir.filePath(QStringLiteral("archival-%1-%2.pdf").arg(testsupport::engineName(dialect), gta));
        m_programs.output(testsupport::r01Program(), QStringList{QStringLiteral("pdf")} + day + QStringList{QStringLiteral("--output"), plain});
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QCOMPARE(m_programs.output(testsupport::r01Program(), QStringList{QStringLiteral("pdf")} + day + QStringList{QStringLiteral("--pdfa"), QStringLiteral("--output"), archival}),
                 archival + QLatin1Char('\n'));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        const QString info = m_programs.output(QStringLiteral("pdfinfo"), {archival});
        // The "\n" after 1.4 keeps a longer version such as 1.40 from matching.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("PDF version:\\s+1\\.4\\n"))), qPrintable(info));
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Encrypted:\\s+no"))));
        // mid(2) skips pdffonts' heading and dash lines. The embedded flag is found as the fifth
        // column from the end (emb, sub, uni and the two-part object ID), because font names and
        // types may contain spaces.
        const QStringList fonts = m_programs.output(QStringLiteral("pdffonts"), {archival}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString &font : fonts) {
            const QStringList columns = font.simplified().split(QLatin1Char(' '));
            QVERIFY2(columns.size() >= 5 && columns.at(columns.size() - 5) == QLatin1String("yes"), qPrintable(font)); // embedded
        }

        // The same pages, word for word, as the plain report.
        const QStringList pages = pageTexts(archival);
        QVERIFY(pages.size() >= 2);
        // Both reports are compared page by page with emission times masked, so the archival
        // option changes no visible text.
        QCOMPARE(pages, pageTexts(plain));

        // The metadata: an archival packet with the run's facts.
        const QList<QStringList> rows = tsvLines(m_programs.output(testsupport::r01Program(), QStringList{QStringLiteral("rows")} + day));
        const QHash<QString, QString> xmp = xmpValues(m_programs.output(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), archival}));
        QVERIFY2(!xmp.contains(QStringLiteral("error")), qPrintable(xmp.value(QStringLiteral("error"))));
        QCOMPARE(xmp.value(QStringLiteral("pdfaid:part")), QStringLiteral("1"));
        QCOMPARE(xmp.value(QStringLiteral("pdfaid:conformance")), QStringLiteral("B"));
        QVERIFY(info.contains(QStringLiteral("Title:           ") + xmp.value(QStringLiteral("dc:title"))));
        QCOMPARE(xmp.value(QStringLiteral("r01:empresa")), rows.at(1).at(0));
        QCOMPARE(xmp.value(QStringLiteral("r01:linhaProducao")), rows.at(1).at(2));
        QCOMPARE(xmp.value(QStringLiteral("r01:dataAbate")), QStringLiteral("15/12/2026"));
        QCOMPARE(xmp.value(QStringLiteral("r01:listagemGTA")), gta == QLatin1String("toda") ? QStringLiteral("Toda Numeração") : QStringLiteral("Por Faixa"));
        // The row count excludes the field-name line.
        QCOMPARE(xmp.value(QStringLiteral("r01:linhas")), QString::number(rows.size() - 1));
        const QDateTime generated = QDateTime::fromString(xmp.value(QStringLiteral("r01:geradoEm")), Qt::ISODate);
        QVERIFY2(generated >= before && generated <= after, qPrintable(xmp.value(QStringLiteral("r01:geradoEm"))));
        // The document information and the metadata agree, as archival readers require.
        const QString isoInfo = m_programs.output(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), archival});
        // Only the first 19 characters, the date and time to the second, are compared, so the two
        // may write the time zone differently.
        const QString created = QRegularExpression(QStringLiteral("CreationDate:\\s+(\\S+)")).match(isoInfo).captured(1);
        QVERIFY2(created.size() >= 19 && xmp.value(QStringLiteral("xmp:CreateDate")).startsWith(created.left(19)),
                 qPrintable(created + QLatin1Char(' ') + xmp.value(QStringLiteral("xmp:CreateDate"))));
        // The producer is everything after "Producer:" up to the end of the line.
        const QString producer = QRegularExpression(QStringLiteral("Producer:\\s+([^\\n]+)")).match(isoInfo).captured(1);
        QVERIFY(!producer.isEmpty());
        QCOMPARE(xmp.value(QStringLiteral("pdf:Producer")), producer);
        QCOMPARE(xmp.value(QStringLiteral("xmp:CreatorTool")), QStringLiteral("R01"));

        // The plain report stays plain.
        const QString plainInfo = m_programs.output(QStringLiteral("pdfinfo"), {plain});
        QVERIFY(plainInfo.contains(QRegularExpression(QStringLiteral("PDF version:\\s+1\\.4\\n"))));
        // The plain report's metadata must carry no pdfaid identification.
        QVERIFY(!m_programs.output(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), plain}).contains(QLatin1String("pdfaid")));
    }

    // Values are escaped: markup, quotes and ampersands in a company's name come back as
    // they were; characters XML cannot carry are left out.
    void xmpValuesAreEscaped_data()
    {
        // Each value goes into the company property and into two of xmpPacket's text arguments. It
        // must read back as readBack from r01:empresa and from xmp:CreatorTool.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("markup") << "<b>Frigorífico</b>" << "<b>Frigorífico</b>";
        QTest::newRow("quotes-and-ampersand") << "Tom & \"Jerry's\" Ltda" << "Tom & \"Jerry's\" Ltda";
        QTest::newRow("packet-end") << "<?xpacket end=\"w\"?>" << "<?xpacket end=\"w\"?>";
        // The literal is split in two because a \x escape takes every hex digit that follows, and
        // B is a hex digit.
        QTest::newRow("control-character") << QStringLiteral("A\x01" "B") << "AB";
    }

    void xmpValuesAreEscaped()
    {
        QFETCH(QString, value);
        QFETCH(QString, readBack);
        // Builds the packet directly from PdfArchive, with no database and no r01 run. The
        // property's description carries an ampersand and markup of its own.
        outputs::PdfArchive archive;
        archive.properties = {{QStringLiteral("empresa"), value, outputs::PdfArchive::ValueType::Text, QStringLiteral("Empresa & <filial>")}};
        // A fixed time of 06:30 at an offset of minus 3 × 3600 seconds must come out as an ISO
        // date with "-03:00".
        const QByteArray packet = archive.xmpPacket(value, value, QDateTime(QDate(2026, 12, 15), QTime(6, 30), QTimeZone(-3 * 3600)), QStringLiteral("Qt"));
        const QHash<QString, QString> xmp = xmpValues(QString::fromUtf8(packet));
        QVERIFY2(!xmp.contains(QStringLiteral("error")), qPrintable(xmp.value(QStringLiteral("error"))));
        QCOMPARE(xmp.value(QStringLiteral("r01:empresa")), readBack);
        QCOMPARE(xmp.value(QStringLiteral("xmp:CreatorTool")), readBack);
        QCOMPARE(xmp.value(QStringLiteral("pdfaProperty:description")), QStringLiteral("Empresa & <filial>"));
        QCOMPARE(xmp.value(QStringLiteral("xmp:CreateDate")), QStringLiteral("2026-12-15T06:30:00-03:00"));
        // Even when a value contains the packet's closing processing instruction, the packet must
        // still end with that instruction.
        QVERIFY(packet.endsWith("<?xpacket end=\"w\"?>"));
    }
};

// A QCoreApplication main with no GUI. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestR01Export)
#include "tst_r01export.moc"
