/*
 * Builds the seeded reference database the report-data tests query and the Day helpers that write
 * one report day into it. referenceDatabase starts the test support, opens a connection on a fresh
 * database for the given dialect, grants owner rights, installs the schema, inserts the fixed
 * reference rows and then calls the routine that sets company 1. Every write goes through
 * insertRow, which turns column and value pairs into one parameterised insert. Each Day method
 * takes fresh ids from nextId and inserts one row, two for allocation, returning an id so cases
 * can chain order, lot, receiving, guide and animal.
 */
#include "reportdatafixture.h"

#include "data/hostroutines.h"
#include "data/query.h"
#include "hostdbsetup/schemainstaller.h"
#include "hostdb/sqliteroutines.h"
#include "support/startup.h"
#include "support/testdatabases.h"

namespace reportdatatest {

// table must read "schema.table"; it is split at the first dot and qualified for the connection's
// dialect. Each column becomes a named marker, so {"sigla", "ME"} yields "(sigla) values
// (:sigla)".
void insertRow(data::Connection &connection, const QString &table, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    const int dot = int(table.indexOf(QLatin1Char('.')));
    const QString name = data::qualified(connection.dialect(), table.left(dot), table.mid(dot + 1));
    QStringList columns, markers;
    for (const auto &[column, value] : values) {
        columns << QString::fromLatin1(column);
        markers << QLatin1Char(':') + QString::fromLatin1(column);
    }
    data::Query insert(connection, QStringList{QStringLiteral("insert into %1 (%2) values (%3)").arg(name, columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")))});
    for (const auto &[column, value] : values) {
        const QString param = QString::fromLatin1(column);
        if (value.isNull())
            insert.setNull(param, data::ParamType::Text);
        else if (value.metaType().id() == QMetaType::QString)
            insert.setText(param, value.toString());
        else
            insert.setFloat(param, value.toDouble());
    }
    insert.execute();
}

std::unique_ptr<data::Connection> referenceDatabase(data::Dialect dialect, const QString &name, const QTemporaryDir &dir)
{
    // Test support must be started before a connection is built.
    testsupport::startUp();
    auto c = std::make_unique<data::Connection>(QStringLiteral("owner"));
    c->setParam(QLatin1String(data::Connection::DatabaseParam), testsupport::freshDatabase(dialect, name, dir));
    c->setParam(QLatin1String(data::Connection::UserNameParam), QStringLiteral("postgres"));
    c->open();
    // Owner rights must be granted before the schema is installed on the new database.
    hostdb::grantOwnerRights(*c);
    hostdb::SchemaInstaller::install(*c, QStringLiteral("TESTE0ROLE0PASSWORD0123456789"), false);

    const QVariant null;
    // Company 3 gets no SIF, city or state, and the POSTGRES user is linked only to companies 1
    // and 2.
    insertRow(*c, QStringLiteral("talvo_fis.empresa"), {{"codigo_empresa", 1}, {"razao_social", QStringLiteral("Frigorífico Alfa")}, {"sif", QStringLiteral("SIF 100")}, {"cidade", QStringLiteral("Ourinhos")}, {"uf", QStringLiteral("SP")}});
    insertRow(*c, QStringLiteral("talvo_fis.empresa"), {{"codigo_empresa", 2}, {"razao_social", QStringLiteral("Frigorífico Beta")}, {"sif", QStringLiteral("SIF 200")}, {"cidade", QStringLiteral("Marília")}, {"uf", QStringLiteral("SP")}});
    insertRow(*c, QStringLiteral("talvo_fis.empresa"), {{"codigo_empresa", 3}, {"razao_social", QStringLiteral("Frigorífico Gama")}});
    for (int company : {1, 2})
        insertRow(*c, QStringLiteral("talvo.usuario_empresa"), {{"usuario", QStringLiteral("POSTGRES")}, {"codigo_empresa", company}});
    // Company 1 has report issue date set to 1, company 2 null.
    insertRow(*c, QStringLiteral("talvo_pec.parametros"), {{"codigo_empresa", 1}, {"data_emissao_relatorio", 1}});
    insertRow(*c, QStringLiteral("talvo_pec.parametros"), {{"codigo_empresa", 2}, {"data_emissao_relatorio", null}});

    struct Line { int id; int company; const char *name; int active; const char *kind; const char *sif; const char *place; };
    const Line lines[] = {
        {10, 1, "Abate Bovinos", 1, "M", nullptr, nullptr},
        {11, 1, "Abate Inativa", 0, "M", nullptr, nullptr},
        {12, 1, "Desossa", 1, "D", nullptr, nullptr},
        {13, 3, "Abate Gama", 1, "M", nullptr, nullptr},
        {14, 2, "Abate Beta", 1, "M", "SIF 201", "Unidade Beta"},
        {15, 1, "Abate Alfa Dois", 1, "M", nullptr, "Unidade Dois"},
    };
    for (const Line &l : lines) {
        insertRow(*c, QStringLiteral("talvo_pcp.linha_producao"),
                  {{"id_linha_producao", l.id}, {"codigo_empresa", l.company}, {"descricao", QString::fromUtf8(l.name)}, {"ativa", l.active},
                   {"tipo_processo", QString::fromLatin1(l.kind)}, {"sif", l.sif ? QVariant(QString::fromLatin1(l.sif)) : null},
                   {"local_producao", l.place ? QVariant(QString::fromLatin1(l.place)) : null}});
    }

    // CH has no priority, XX no traceability classification, and MI and AB share priority 2.
    struct Dest { int id; const char *sigla; const char *name; QVariant priority; QVariant classification; };
    const Dest destinations[] = {
        {ME, "ME", "Mercado Externo", 1, QStringLiteral("UE")},
        {MI, "MI", "Mercado Interno", 2, QStringLiteral("BR")},
        {AB, "AB", "Abate Beta", 2, QStringLiteral("BR")},
        {CH, "CH", "China", null, QStringLiteral("CN")},
        {XX, "XX", "Sem Rastreio", 3, null},
        {EX, "EX", "Exportação", 5, QStringLiteral("EX")},
    };
    for (const Dest &d : destinations) {
        insertRow(*c, QStringLiteral("talvo_pec.destino_abate"),
                  {{"id_destino_abate", d.id}, {"sigla", QString::fromLatin1(d.sigla)}, {"descricao", QString::fromUtf8(d.name)},
                   {"prioridade", d.priority}, {"classificacao_rastreabilidade", d.classification}});
    }
    insertRow(*c, QStringLiteral("talvo_pec.especie_gado"), {{"id_especie_gado", Boi}, {"descricao", QStringLiteral("Boi")}, {"sexo", QStringLiteral("M")}});
    insertRow(*c, QStringLiteral("talvo_pec.especie_gado"), {{"id_especie_gado", Vaca}, {"descricao", QStringLiteral("Vaca")}, {"sexo", QStringLiteral("F")}});
    // Misto is the one species with a null sex.
    insertRow(*c, QStringLiteral("talvo_pec.especie_gado"), {{"id_especie_gado", Misto}, {"descricao", QStringLiteral("Misto")}, {"sexo", null}});

    struct Reason { int code; const char *sigla; const char *name; int visible; };
    // IN is the only reason with visib_curral 0.
    const Reason reasons[] = {{1, "SB", "Sem brinco", 1}, {2, "LE", "Lesão", 1}, {3, "IN", "Interno", 0}, {4, "DO", "Documento", 1}};
    for (const Reason &r : reasons) {
        insertRow(*c, QStringLiteral("talvo_pec.motivo_desclassificacao"),
                  {{"codigo", r.code}, {"sigla", QString::fromLatin1(r.sigla)}, {"descricao", QString::fromUtf8(r.name)}, {"visib_curral", r.visible}});
    }
    insertRow(*c, QStringLiteral("talvo_pec.motivo_abate_sanitario"), {{"id_motivo_abate_sanitario", 1}, {"descricao", QStringLiteral("Tuberculose")}});

    // Postal code 19900000 resolves to Ourinhos and 19911111 to a null city; SemCep's 00000000 has
    // no cep row at all.
    insertRow(*c, QStringLiteral("talvo_fin.cidade"), {{"id_cidade", 1}, {"descricao", QStringLiteral("Ourinhos")}, {"uf", QStringLiteral("SP")}});
    insertRow(*c, QStringLiteral("talvo_fin.cep"), {{"cep", QStringLiteral("19900000")}, {"codigo_cidade", 1}});
    insertRow(*c, QStringLiteral("talvo_fin.cep"), {{"cep", QStringLiteral("19911111")}, {"codigo_cidade", null}});
    insertRow(*c, QStringLiteral("talvo_pec.propriedade_rural"), {{"id_propriedade_rural", BoaVista}, {"descricao", QStringLiteral("Fazenda Boa Vista")}, {"cep", QStringLiteral("19900000")}});
    insertRow(*c, QStringLiteral("talvo_pec.propriedade_rural"), {{"id_propriedade_rural", SemCep}, {"descricao", QStringLiteral("Sítio Sem CEP")}, {"cep", QStringLiteral("00000000")}});
    insertRow(*c, QStringLiteral("talvo_pec.propriedade_rural"), {{"id_propriedade_rural", SemCidade}, {"descricao", QStringLiteral("Fazenda Sem Cidade")}, {"cep", QStringLiteral("19911111")}});
    insertRow(*c, QStringLiteral("talvo_ven.entidade"), {{"id_entidade", JoaoPecuarista}, {"nome", QStringLiteral("João Pecuarista")}});
    insertRow(*c, QStringLiteral("talvo_ven.entidade"), {{"id_entidade", MariaProprietaria}, {"nome", QStringLiteral("Maria Proprietária")}});
    insertRow(*c, QStringLiteral("talvo_ven.entidade"), {{"id_entidade", PedroAssessor}, {"nome", QStringLiteral("Pedro Assessor")}});

    // Calls pkg_talvo_set_empresa with empresa 1 once every reference row is in.
    data::Query company(*c, data::routineCall(QStringLiteral("talvo"), QStringLiteral("pkg_talvo_set_empresa"), QStringLiteral(":empresa")));
    company.setFloat(QStringLiteral("empresa"), 1);
    company.open();
    return c;
}

// The purchase date is three days before the report day, and the order number equals its id.
qint64 Day::order(QVariant owner, QVariant acessor, int line, int company)
{
    const qint64 id = nextId();
    insertRow(m_c, QStringLiteral("talvo_pec.ordem_compra_gado"),
              {{"id_ordem_compra_gado", id}, {"codigo_empresa", company}, {"id_linha_producao", line}, {"numero", id},
               {"data_compra", m_date.addDays(-3).toString(Qt::ISODate)}, {"id_entidade_proprietario", owner}, {"id_entidade_acessor", acessor}});
    return id;
}

// The lot is dated on the report day; a null destination or owner binds a null.
qint64 Day::lot(qint64 order, int sequence, QVariant destination, QVariant owner)
{
    const qint64 id = nextId();
    insertRow(m_c, QStringLiteral("talvo_pec.lote_abate"),
              {{"id_lote_abate", id}, {"id_ordem_compra_gado", order}, {"data", m_date.toString(Qt::ISODate)}, {"sequencia", sequence},
               {"id_destino_abate", destination}, {"id_entidade_pecuarista", owner}});
    return id;
}

// An empty arrival falls back to at("06:40:00") on the report day.
qint64 Day::receiving(qint64 order, int property, const QString &arrival)
{
    const qint64 id = nextId();
    insertRow(m_c, QStringLiteral("talvo_pec.recebimento_gado"),
              {{"id_recebimento_gado", id}, {"id_ordem_compra_gado", order}, {"id_propriedade_rural", property},
               {"data_chegada", arrival.isEmpty() ? at(QStringLiteral("06:40:00")) : arrival}});
    return id;
}

// Inserts the receiving item first, since the pen row points at its id; both rows carry the same
// quantity.
void Day::allocation(qint64 lot, qint64 receiving, int species, int quantity, const QString &pen, int rejected, int emergency, int dead,
                     const QString &situation)
{
    const qint64 item = nextId();
    insertRow(m_c, QStringLiteral("talvo_pec.item_recebimento_gado"),
              {{"id_item_recebimento_gado", item}, {"id_recebimento_gado", receiving}, {"id_especie_gado", species}, {"quantidade", quantity}});
    insertRow(m_c, QStringLiteral("talvo_pec.lote_abate_curral"),
              {{"id_lote_abate_curral", nextId()}, {"id_lote_abate", lot}, {"id_item_recebimento_gado", item}, {"curral", pen},
               {"situacao", situation}, {"quantidade", quantity}, {"quantidade_rejeitado", rejected}, {"quantidade_emergencia", emergency},
               {"quantidade_morto", dead}});
}

// A declared count of 0 is stored as null rather than 0, in both faixa1_m and faixa3_f.
qint64 Day::guide(qint64 receiving, QVariant lot, int number, int disqualified, QVariant reason, int declaredMale, int declaredFemale)
{
    const qint64 id = nextId();
    const QVariant null;
    insertRow(m_c, QStringLiteral("talvo_pec.gta"),
              {{"id_gta", id}, {"id_recebimento_gado", receiving}, {"id_lote_abate", lot}, {"numero", number}, {"desclassificado", disqualified},
               {"motivo_desclassificacao", reason}, {"faixa1_m", declaredMale ? QVariant(declaredMale) : null},
               {"faixa3_f", declaredFemale ? QVariant(declaredFemale) : null}});
    return id;
}

qint64 Day::animal(qint64 guide, QVariant sex, int disqualified, QVariant reason)
{
    const qint64 id = nextId();
    insertRow(m_c, QStringLiteral("talvo_pec.dia"),
              {{"id_dia", id}, {"id_gta", guide}, {"sexo", sex}, {"desclassificado", disqualified}, {"motivo_desclassificacao", reason}});
    return id;
}

// Both history kinds are stamped at 05:00:00 on the report day.
void Day::animalHistory(qint64 animal, const QString &reason, QVariant destination)
{
    insertRow(m_c, QStringLiteral("talvo_pec.historico_anomalia_dia"),
              {{"id_historico_anomalia_dia", nextId()}, {"id_dia", animal}, {"motivo_desclassificacao", reason},
               {"data_hora", at(QStringLiteral("05:00:00"))}, {"id_destino_abate", destination}});
}

void Day::guideHistory(qint64 guide, const QString &reason, QVariant destination)
{
    insertRow(m_c, QStringLiteral("talvo_pec.historico_anomalia_gta"),
              {{"id_historico_anomalia_gta", nextId()}, {"id_gta", guide}, {"motivo_desclassificacao", reason},
               {"data_hora", at(QStringLiteral("05:00:00"))}, {"id_destino_abate", destination}});
}

// sequencia_abate is the id modulo 100000, so an id of 123456 gives 23456; destination fills
// procedencia_curral.
void Day::slaughterRecord(qint64 lot, QVariant destination)
{
    const qint64 id = nextId();
    insertRow(m_c, QStringLiteral("talvo_pec.registro_abate"),
              {{"id_registro_abate", id}, {"id_lote_abate", lot}, {"sequencia_abate", id % 100000}, {"procedencia_curral", destination}});
}

void Day::sanitarySlaughter(qint64 lot, int reason)
{
    insertRow(m_c, QStringLiteral("talvo_pec.abate_sanitario"),
              {{"id_abate_sanitario", nextId()}, {"id_lote_abate", lot}, {"id_motivo_abate_sanitario", reason}});
}

// Chain of a new order, a lot, a receiving at BoaVista and a one-Boi allocation; it returns guide
// 5001, and lotId, when given, receives the lot id.
qint64 Day::simpleGuide(int sequence, QVariant destination, qint64 *lotId)
{
    const qint64 o = order();
    const qint64 l = lot(o, sequence, destination);
    const qint64 r = receiving(o);
    allocation(l, r, Boi, 1);
    if (lotId)
        *lotId = l;
    return guide(r, l, 5001);
}

} // namespace reportdatatest
