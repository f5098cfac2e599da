/*
 * Reads the data of one R01 run on a single connection and copies it into an R01Run. read()
 * follows a fixed order: derive() fills the server's derived-rows table, the report rows are read,
 * InsereLegendas stages the legend rows, then come the emission flag, both legends and, for an
 * empty day, the company header. The statements are members built in the constructor and reused on
 * every run. The production-line list is cached in m_lines after its first full read.
 */
#include "reports/r01/r01data.h"

#include "data/connection.h"
#include "data/productionlinekey.h"
#include "data/regionalsettings.h"
#include "data/resulttable.h"
#include "data/sharedroutines.h"
#include "reports/r01/messages.h"
#include "reports/r01/r01statements.h"

#include <QSet>

#include <stdexcept>
#include <utility>

namespace r01 {

namespace {

// The run's parameters that a statement names, bound in one place for every statement:
// the keys and the listing mode as floats.
void bindRunParameters(data::Query &query, const RunParameters &parameters)
{
    // The line key and the date are always set. The listing mode, as 1 or 0, is set only when the
    // statement's parameter list names it.
    const QStringList names = query.paramNames();
    query.setFloat(QStringLiteral("ID_LINHA_PRODUCAO"), double(parameters.idLinhaProducao));
    query.setDate(QStringLiteral("DATA_ABATE"), parameters.dataAbate);
    if (names.contains(QStringLiteral("P_LISTAR_GTA_SERIE")))
        query.setFloat(QStringLiteral("p_listar_gta_serie"), parameters.listarGtaSerie ? 1 : 0);
}

// A statement's whole result as a table, the statement closed again; the date-time
// fields named as date-times whichever engine gave them.
engine::MemoryTable readOut(data::Query &query, const QSet<QString> &dateTimeFields = {})
{
    // The statement is opened, copied and closed, so the returned table owns its rows and the
    // member statement can be opened again on the next run.
    query.open();
    data::ResultTable result = data::ResultTable::of(query, dateTimeFields);
    query.close();
    return engine::MemoryTable(result.fields, std::move(result.rows));
}

} // namespace

R01Data::R01Data(data::Connection &connection)
    : m_connection(connection)
    , m_deriva(connection, r01::Q_Deriva())
    , m_relatorio(connection, r01::Q_Relatorio())
    , m_insereLegendas(connection, r01::Q_InsereLegendas())
    , m_legendaHabilitacoes(connection, r01::qLegendaHabilitacoes())
    , m_legenda(connection, r01::Q_Legenda())
{
}

QList<ProductionLine> R01Data::lines()
{
    // m_lines is set only after every row has been read, so a throw leaves it empty and the next
    // call reads the list again.
    if (m_lines)
        return *m_lines;
    data::Query list(m_connection, r01::Q_LinhaProducao());
    list.open();
    const int keyColumn = list.columnIndex(QStringLiteral("ID_LINHA_PRODUCAO"));
    const int companyColumn = list.columnIndex(QStringLiteral("CODIGO_EMPRESA"));
    const int textColumn = list.columnIndex(QStringLiteral("DESCRICAO"));
    // All three columns are found by name before any row is read, and a missing one fails the
    // whole list.
    if (keyColumn < 0 || companyColumn < 0 || textColumn < 0)
        throw std::runtime_error(
            Messages::tr("The production-line list has no ID_LINHA_PRODUCAO, CODIGO_EMPRESA or DESCRICAO column").toStdString());
    QList<ProductionLine> lines;
    for (int row = 0; row < list.rowCount(); ++row) {
        const double listKey = list.value(row, keyColumn).toDouble();
        // The key arrives as a double; a value that fromDouble rejects fails the whole list,
        // printed with 17 significant digits.
        const std::optional<qint64> key = data::ProductionLineKey::fromDouble(listKey);
        if (!key)
            throw std::invalid_argument(QStringLiteral("%1 is not a production line's key").arg(QString::number(listKey, 'g', 17)).toStdString());
        // The company code is rounded to the nearest whole number, so a value of 3.0 becomes 3.
        lines << ProductionLine{*key, qRound64(list.value(row, companyColumn).toDouble()), list.value(row, textColumn).toString()};
    }
    m_lines = lines;
    return lines;
}

std::optional<ProductionLine> R01Data::line(qint64 id)
{
    // Searches the cached list in order and returns the first match, so this reads the database
    // only on the first use of lines().
    for (const ProductionLine &candidate : lines()) {
        if (candidate.id == id)
            return candidate;
    }
    return std::nullopt;
}

void R01Data::derive(const RunParameters &parameters)
{
    // Runs the table script and the clearing script in the connection's dialect before the
    // derivation, so each derivation writes into a cleared table.
    m_connection.ensureOpen();
    const data::Dialect dialect = m_connection.dialect();
    m_connection.executeScript(derivedRowsTable(dialect));
    m_connection.executeScript(clearDerivedRows(dialect));
    bindRunParameters(m_deriva, parameters);
    m_deriva.execute();
}

void R01Data::InsereLegendas()
{
    // Scratch key 4 is cleared before the insert, so the staged rows replace those of the previous
    // run.
    data::LimpaClausulaIn(m_connection, 4);
    m_insereLegendas.execute();
}

bool R01Data::emissionDateFlag(qint64 codigoEmpresa)
{
    data::Query flag(m_connection, emissionFlagStatement());
    flag.setFloat(QStringLiteral("CODIGO_EMPRESA"), double(codigoEmpresa));
    flag.open();
    // Compared as a float with 1, so a stored 2 or 0 gives false.
    return flag.field(QStringLiteral("DATA_EMISSAO_RELATORIO")).asFloat() == 1;
}

R01Run::NoRecordHeader R01Data::noRecordHeader(qint64 codigoEmpresa)
{
    data::Query company(m_connection, companyNameStatement());
    company.setFloat(QStringLiteral("CODIGO_EMPRESA"), double(codigoEmpresa));
    company.open();
    // A company with no row gives an empty header instead of an error.
    if (company.rowCount() == 0)
        return {};
    return {company.value(0, company.columnIndex(QStringLiteral("EMPRESA"))).toString(),
            company.value(0, company.columnIndex(QStringLiteral("USUARIO"))).toString()};
}

R01Run R01Data::read(const RunParameters &parameters, const ProductionLine &line)
{
    derive(parameters);
    // P_DATA_ABATE and DATA_CHEGADA come back as date-times, also on SQLite, where they are stored
    // as text.
    engine::MemoryTable rows = readOut(m_relatorio, {QStringLiteral("P_DATA_ABATE"), QStringLiteral("DATA_CHEGADA")});
    InsereLegendas();
    const bool imprimiDataEmissao = emissionDateFlag(line.company);
    engine::MemoryTable destinationLegend = readOut(m_legendaHabilitacoes);
    // Only m_legenda gets the run's parameters; m_legendaHabilitacoes is read without binding any.
    bindRunParameters(m_legenda, parameters);
    engine::MemoryTable reasonsLegend = readOut(m_legenda);
    const bool hasRows = rows.rowCount() > 0;
    // A day without rows names its company and user from the line; so does no line.
    const R01Run::NoRecordHeader header = !hasRows && line.id != 0 ? noRecordHeader(line.company) : R01Run::NoRecordHeader();
    // The three tables are moved into the run and are not used here afterwards.
    return R01Run(parameters, line, std::move(rows), std::move(destinationLegend), std::move(reasonsLegend), imprimiDataEmissao, header);
}

QString noRowsMessage(const RunParameters &parameters)
{
    return QStringLiteral("Nenhum registro para a linha %1 em %2").arg(parameters.idLinhaProducao).arg(parameters.dataAbate.toString(data::shortDateFormat()));
}

} // namespace r01
