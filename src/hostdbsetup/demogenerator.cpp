/*
 * Generates a demo data set for the cattle slaughter tables and writes it in one transaction. A
 * Builder seeded from the options first adds reference data, then, for each day from oldest to
 * newest, adds lots on each daily line. Each lot runs through purchase order, receivings, items,
 * pen allocations, guides, anomaly histories, animal records and slaughter, and its rows pile up
 * in memory tables kept per table name. All randomness comes from one Prng consumed in a fixed
 * call order, so moving, adding or skipping any draw changes every value drawn after it. write
 * then sorts the tables parents first, inserts each with BatchInsert and commits.
 */
#include "hostdbsetup/demogenerator.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "hostdb/messages.h"
#include "hostdbsetup/batchinsert.h"
#include "hostdbsetup/demonames.h"
#include "hostdbsetup/prng.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QSqlError>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace hostdb {

namespace {

using Row = QVariantList;

// An invalid QVariant, which BatchInsert binds as SQL null.
const QVariant Null;

QVariant id(qint64 value) { return QVariant(value); }
// 0 is the "none" marker throughout (no destination, owner, broker or record), and this turns it
// into a null foreign key.
QVariant nullable(qint64 value) { return value == 0 ? Null : QVariant(value); }

// Rows for one table name; the first add for a name fixes its columns, and every later row must
// match them in count and order.
struct Table
{
    QString name;
    QStringList columns;
    QList<Row> rows;
};

// Production lines that receive cattle every day, with their share of the main line's heads.
struct LineShare
{
    qint64 line;
    qint64 company;
    double share;
};
const QList<LineShare> DailyLines = {{101, 1, 1.0}, {102, 1, 0.2}, {201, 2, 0.3}, {301, 3, 0.15}};

// What the steps of one lot share.
struct LotDraft
{
    QDate date;
    qint64 orderId = 0;
    qint64 lotId = 0;
    qint64 destination = 0; // 0 for none
    // The pens takePens chose for the lot; allocations rotate through them by item index.
    QStringList pens;
    // Sum of the normal (not rejected, emergency or dead) head of the lot's allocations, excluding
    // cancelled ones; slaughter writes exactly this many rows.
    qint64 normalHead = 0;
    QList<qint64> slaughterRecords;   // per-animal records in slaughter order
    // QHash::insert replaces, so when several anomalies name a destination the last one written
    // wins.
    QHash<qint64, qint64> divertedTo; // record -> destination its anomalies decided
};

// A receiving's heads by sex.
struct ReceivingSexes
{
    int males = 0;
    int females = 0;
    // These are declared on the guides as males, in addition to males.
    int unsexed = 0; // of a category without sex M or F
};

// A guide's disqualification, as its animals' records follow it.
struct GuideAnomaly
{
    bool disqualified = false;
    QString reason;
    qint64 diversion = 0; // the destination the guide's anomalies decided, 0 for none
};

// Destinations a lot is sold to, with weights; 0 stands for a lot without destination.
const QList<qint64> LotDestinations = {1, 2, 3, 4, 5, 8, 0};
// Index-aligned with LotDestinations; the index prng.weighted returns selects the destination, and
// the final 0 gives a lot without destination.
const QList<int> LotDestinationWeights = {25, 20, 12, 30, 8, 4, 1};
// Where anomalies send animals: conserve, discard, domestic market.
const QList<qint64> DiversionDestinations = {6, 7, 4};
const QStringList RecordReasons = {QStringLiteral("BR"), QStringLiteral("ERA"), QStringLiteral("CTR"),
                                   QStringLiteral("SIS"), QStringLiteral("PRZ"), QStringLiteral("GTA")};
const QStringList GuideReasons = {QStringLiteral("GTA"), QStringLiteral("PRZ"), QStringLiteral("SIS"),
                                  QStringLiteral("ERA"), QStringLiteral("DOC")}; // DOC names no reason
// Ids of the motivo_abate_sanitario rows that catalogues() adds.
const QList<qint64> SanitaryReasons = {1, 2, 3, 14};

// The columns of the tables a lot fills.
const QStringList OrderColumns = {QStringLiteral("id_ordem_compra_gado"), QStringLiteral("codigo_empresa"), QStringLiteral("id_linha_producao"),
                                  QStringLiteral("numero"), QStringLiteral("data_compra"), QStringLiteral("id_entidade_proprietario"),
                                  QStringLiteral("id_entidade_acessor")};
// Each list's order must match the value order of the rows added with it, because BatchInsert
// binds values by position.
const QStringList LotColumns = {QStringLiteral("id_lote_abate"), QStringLiteral("id_ordem_compra_gado"), QStringLiteral("data"),
                                QStringLiteral("sequencia"), QStringLiteral("id_destino_abate"), QStringLiteral("id_entidade_pecuarista")};
const QStringList ReceivingColumns = {QStringLiteral("id_recebimento_gado"), QStringLiteral("id_ordem_compra_gado"),
                                      QStringLiteral("id_propriedade_rural"), QStringLiteral("data_chegada"), QStringLiteral("placa_veiculo")};
const QStringList ItemColumns = {QStringLiteral("id_item_recebimento_gado"), QStringLiteral("id_recebimento_gado"),
                                 QStringLiteral("id_especie_gado"), QStringLiteral("quantidade")};
const QStringList AllocationColumns = {QStringLiteral("id_lote_abate_curral"), QStringLiteral("id_lote_abate"), QStringLiteral("id_item_recebimento_gado"),
                                       QStringLiteral("curral"), QStringLiteral("situacao"), QStringLiteral("quantidade"),
                                       QStringLiteral("quantidade_rejeitado"), QStringLiteral("quantidade_emergencia"), QStringLiteral("quantidade_morto")};
const QStringList GuideColumns = {QStringLiteral("id_gta"), QStringLiteral("id_recebimento_gado"), QStringLiteral("id_lote_abate"), QStringLiteral("numero"),
                                  QStringLiteral("serie"), QStringLiteral("uf"), QStringLiteral("data_emissao"), QStringLiteral("desclassificado"),
                                  QStringLiteral("motivo_desclassificacao"),
                                  QStringLiteral("faixa1_m"), QStringLiteral("faixa2_m"), QStringLiteral("faixa3_m"), QStringLiteral("faixa4_m"), QStringLiteral("faixa5_m"),
                                  QStringLiteral("faixa1_f"), QStringLiteral("faixa2_f"), QStringLiteral("faixa3_f"), QStringLiteral("faixa4_f"), QStringLiteral("faixa5_f")};
const QStringList RecordColumns = {QStringLiteral("id_dia"), QStringLiteral("id_gta"), QStringLiteral("brinco"), QStringLiteral("sexo"),
                                   QStringLiteral("desclassificado"), QStringLiteral("motivo_desclassificacao")};
const QStringList RecordHistoryColumns = {QStringLiteral("id_historico_anomalia_dia"), QStringLiteral("id_dia"), QStringLiteral("motivo_desclassificacao"),
                                          QStringLiteral("data_hora"), QStringLiteral("id_destino_abate"), QStringLiteral("observacao")};
const QStringList GuideHistoryColumns = {QStringLiteral("id_historico_anomalia_gta"), QStringLiteral("id_gta"), QStringLiteral("motivo_desclassificacao"),
                                         QStringLiteral("data_hora"), QStringLiteral("id_destino_abate"), QStringLiteral("observacao")};
const QStringList SlaughterColumns = {QStringLiteral("id_registro_abate"), QStringLiteral("id_lote_abate"), QStringLiteral("sequencia_abate"),
                                      QStringLiteral("id_dia"), QStringLiteral("procedencia_curral"), QStringLiteral("data_hora_abate")};
const QStringList SanitaryColumns = {QStringLiteral("id_abate_sanitario"), QStringLiteral("id_lote_abate"), QStringLiteral("id_motivo_abate_sanitario"),
                                     QStringLiteral("quantidade"), QStringLiteral("data_hora")};

// Draws a 200×64 image with a filled circle of radius 24 centred at (32, 32) and horizontal
// stripes 8 pixels high between x 71 and 189. It is encoded in the named format and throws if Qt
// cannot write that format, which ends the whole demo write.
QByteArray logo(const char *format, QColor background, QColor accent)
{
    QImage image(200, 64, QImage::Format_RGB32);
    image.fill(background);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int dx = x - 32, dy = y - 32;
            if (dx * dx + dy * dy < 24 * 24 || (x > 70 && (y / 8) % 2 == 0 && x < 190))
                image.setPixelColor(x, y, accent);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format))
        throw data::DatabaseError(Messages::tr("Cannot make the demo logo"), Messages::tr("image format %1 unavailable").arg(QLatin1String(format)));
    return bytes;
}

QString digits(Prng &prng, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + int(prng.between(i == 0 ? 1 : 0, 9)));
    return text;
}

} // namespace

// Holds every generated table plus the id counters and reference ids that later steps pick from;
// each step draws from the one prng.
struct DemoGenerator::Builder
{
    explicit Builder(const DemoOptions &options) : options(options), prng(options.seed) {}

    // A reference: the Builder must not outlive the options it was built from.
    const DemoOptions &options;
    Prng prng;
    QList<Table> tables;
    DemoSummary summary;

    QList<qint64> owners, brokers, properties;
    // All counters except nextEntity are pre-incremented, so their first id is 1; nextEntity
    // starts at 1 and is post-incremented.
    qint64 nextEntity = 1, nextOrder = 0, nextLot = 0, nextReceiving = 0, nextItem = 0, nextAllocation = 0;
    qint64 nextGuide = 0, nextRecord = 0, nextRecordHistory = 0, nextGuideHistory = 0, nextSlaughter = 0;
    // Advanced before each use, so the first guide number is at least 104201.
    qint64 nextSanitary = 0, guideNumber = 104200;
    QStringList penPool;

    // Linear search by name; a new table is appended, which fixes the table's creation order. The
    // returned reference is valid only until the next append.
    Table &table(const QString &name, const QStringList &columns)
    {
        for (Table &t : tables) {
            if (t.name == name)
                return t;
        }
        tables << Table{name, columns, {}};
        return tables.last();
    }

    void add(const QString &name, const QStringList &columns, const Row &row) { table(name, columns).rows << row; }

    // A person gets an 11-digit document and type F, and a company gets 14 digits and type J,
    // drawing those digits from prng.
    void entity(qint64 entityId, const QString &name, bool person)
    {
        add(QStringLiteral("talvo_ven.entidade"), {QStringLiteral("id_entidade"), QStringLiteral("nome"), QStringLiteral("cpf_cnpj"), QStringLiteral("tipo_pessoa")},
            {id(entityId), name, digits(prng, person ? 11 : 14), person ? QStringLiteral("F") : QStringLiteral("J")});
    }

    // Everything a day refers to, in the order it draws its numbers: owners and brokers;
    // cities, postal codes and farms; companies, their lines and users; destinations,
    // species and reasons.
    void referenceData();
    void people();
    void places();
    void companies();
    void catalogues();
    void day(const QDate &date);
    void lot(const LineShare &line, const QDate &date, int sequence, int head, int &slaughterSequence);
    // The steps of a lot, in the order they draw their numbers.
    qint64 purchaseOrder(const LineShare &line, const QDate &date);
    void receiving(LotDraft &draft, int size, bool femaleLot);
    void receivingItems(LotDraft &draft, qint64 receivingId, const ReceivingSexes &sexes);
    void penAllocations(LotDraft &draft, qint64 itemId, int itemIndex, int quantity);
    void guides(LotDraft &draft, qint64 receivingId, const QDateTime &arrival, int size, const ReceivingSexes &sexes);
    void guide(LotDraft &draft, qint64 receivingId, const QDateTime &arrival, int guideMales, int guideFemales);
    // The guide's anomaly history; gives the destination it decided, 0 for none.
    qint64 guideHistory(qint64 guideId, const QString &guideReason, const QDateTime &arrival);
    void animalRecord(LotDraft &draft, qint64 guideId, const QDateTime &arrival, int a, bool male, const GuideAnomaly &guide);
    void slaughter(LotDraft &draft, int &slaughterSequence);
    QStringList takePens(int count);
};

void DemoGenerator::Builder::referenceData()
{
    // The steps run in this fixed order because each one draws numbers, and the later steps pick
    // from lists the earlier ones filled (owners, properties).
    people();
    places();
    companies();
    catalogues();
}

void DemoGenerator::Builder::people()
{
    // Owners (people) and brokers (companies).
    for (int i = 0; i < 160; ++i) {
        QString name = prng.pick(DemoNames::firstNames()) + QLatin1Char(' ') + prng.pick(DemoNames::surnames());
        if (prng.chance(0.5))
            name += QLatin1Char(' ') + prng.pick(DemoNames::surnames());
        owners << nextEntity;
        entity(nextEntity++, name, true);
    }
    for (const QString &name : DemoNames::companyNames()) {
        brokers << nextEntity;
        entity(nextEntity++, name, false);
    }
}

void DemoGenerator::Builder::places()
{
    // Cities, postal codes (three without a city), farms (some with a code that is not on file).
    const QStringList cepColumns = {QStringLiteral("cep"), QStringLiteral("logradouro"), QStringLiteral("codigo_cidade")};
    QStringList ceps;
    for (int i = 0; i < DemoNames::cities().size(); ++i) {
        const auto &city = DemoNames::cities().at(i);
        add(QStringLiteral("talvo_fin.cidade"), {QStringLiteral("id_cidade"), QStringLiteral("descricao"), QStringLiteral("uf")},
            {id(1001 + i), city.name, city.state});
        for (int j = 0; j < 3; ++j) {
            // The codes follow 70000000 + 1000·city + 37·j + 10, so city 2 gets 70002010, 70002047
            // and 70002084.
            const QString cep = QString::number(70000000 + i * 1000 + j * 37 + 10);
            ceps << cep;
            add(QStringLiteral("talvo_fin.cep"), cepColumns, {cep, QStringLiteral("Zona Rural"), id(1001 + i)});
        }
    }
    QStringList cepsWithoutCity;
    for (int j = 0; j < 3; ++j) {
        cepsWithoutCity << QString::number(69990000 + j);
        add(QStringLiteral("talvo_fin.cep"), cepColumns, {cepsWithoutCity.last(), QStringLiteral("Estrada Vicinal"), Null});
    }
    QHash<QString, int> farmUses;
    for (int i = 0; i < 120; ++i) {
        // A repeated farm name gets its use count as a suffix ("Fazenda X 2"), and the final name
        // is cut to 40 characters.
        const QString farm = prng.pick(DemoNames::farmNames());
        const int use = ++farmUses[farm];
        const QString name = QStringLiteral("Fazenda ") + farm + (use > 1 ? QStringLiteral(" %1").arg(use) : QString());
        // The pick is drawn even when it is overridden, so the draw count does not depend on i.
        // Farms 17, 57 and 97 take the city-less codes 0, 1 and 2, and farms 29, 69 and 109 get
        // codes such as 99990029.
        QString cep = prng.pick(ceps);
        if (i % 40 == 17)
            cep = cepsWithoutCity.at(i / 40);
        else if (i % 40 == 29)
            cep = QString::number(99990000 + i); // not on file
        const qint64 propertyId = 5001 + i;
        properties << propertyId;
        add(QStringLiteral("talvo_pec.propriedade_rural"),
            {QStringLiteral("id_propriedade_rural"), QStringLiteral("descricao"), QStringLiteral("cep"), QStringLiteral("id_entidade"), QStringLiteral("inscricao_estadual")},
            {id(propertyId), name.left(40), cep, id(prng.pick(owners)), digits(prng, 9)});
    }
}

void DemoGenerator::Builder::companies()
{
    // Companies: the demo company with a BMP logo, another with a PNG one, a third the demo user may not see.
    const QStringList companyColumns = {QStringLiteral("codigo_empresa"), QStringLiteral("razao_social"), QStringLiteral("nome_fantasia"),
                                        QStringLiteral("cnpj"), QStringLiteral("sif"), QStringLiteral("cidade"), QStringLiteral("uf"), QStringLiteral("logotipo")};
    // digits() draws 14 numbers for each company, while logo() draws none.
    add(QStringLiteral("talvo_fis.empresa"), companyColumns,
        {id(1), QStringLiteral("Frigorífico Vale do Araguaia Ltda"), QStringLiteral("Frigovale"), digits(prng, 14), QStringLiteral("4267"),
         QStringLiteral("Araguaína"), QStringLiteral("TO"), logo("BMP", QColor(0, 92, 48), QColor(240, 200, 40))});
    add(QStringLiteral("talvo_fis.empresa"), companyColumns,
        {id(2), QStringLiteral("Frigorífico Serra Dourada S.A."), QStringLiteral("Serra Dourada"), digits(prng, 14), QStringLiteral("3150"),
         QStringLiteral("Rio Verde"), QStringLiteral("GO"), logo("PNG", QColor(120, 20, 20), QColor(250, 250, 250))});
    add(QStringLiteral("talvo_fis.empresa"), companyColumns,
        {id(3), QStringLiteral("Matadouro Rio Pardo Ltda"), QStringLiteral("Rio Pardo"), digits(prng, 14), QStringLiteral("2891"),
         QStringLiteral("Três Lagoas"), QStringLiteral("MS"), Null});
    const QStringList lineColumns = {QStringLiteral("id_linha_producao"), QStringLiteral("codigo_empresa"), QStringLiteral("descricao"),
                                     QStringLiteral("ativa"), QStringLiteral("tipo_processo"), QStringLiteral("sif"), QStringLiteral("local_producao")};
    const QString line = QStringLiteral("talvo_pcp.linha_producao");
    add(line, lineColumns, {id(101), id(1), QStringLiteral("Abate Bovino - Linha 1"), id(1), QStringLiteral("M"), QStringLiteral("4267"), QStringLiteral("Unidade Araguaína")});
    add(line, lineColumns, {id(102), id(1), QStringLiteral("Abate Bovino - Linha 2 Exportação"), id(1), QStringLiteral("M"), Null, QStringLiteral("Unidade Araguaína - Anexo II")});
    add(line, lineColumns, {id(103), id(1), QStringLiteral("Desossa"), id(1), QStringLiteral("D"), QStringLiteral("4267"), Null});
    add(line, lineColumns, {id(104), id(1), QStringLiteral("Abate Bovino - Linha Antiga"), id(0), QStringLiteral("M"), QStringLiteral("4267"), Null});
    add(line, lineColumns, {id(201), id(2), QStringLiteral("Abate Bovino"), id(1), QStringLiteral("M"), Null, Null});
    add(line, lineColumns, {id(202), id(2), QStringLiteral("Industrializados"), id(1), QStringLiteral("I"), Null, Null});
    add(line, lineColumns, {id(301), id(3), QStringLiteral("Abate Bovino"), id(1), QStringLiteral("M"), QStringLiteral("2891"), QStringLiteral("Planta Três Lagoas")});
    add(QStringLiteral("talvo_pec.parametros"), {QStringLiteral("codigo_empresa"), QStringLiteral("data_emissao_relatorio")}, {id(1), id(1)});
    add(QStringLiteral("talvo_pec.parametros"), {QStringLiteral("codigo_empresa"), QStringLiteral("data_emissao_relatorio")}, {id(2), id(0)});
    // Trimmed and upper-cased; the user is linked only to companies 1 and 2.
    const QString user = options.demoUser.trimmed().toUpper();
    add(QStringLiteral("talvo.usuario_empresa"), {QStringLiteral("usuario"), QStringLiteral("codigo_empresa")}, {user, id(1)});
    add(QStringLiteral("talvo.usuario_empresa"), {QStringLiteral("usuario"), QStringLiteral("codigo_empresa")}, {user, id(2)});
}

// Draws no random numbers; only the fixed catalogue rows are added.
void DemoGenerator::Builder::catalogues()
{
    // Destinations: with and without priority, with and without traceability classification.
    const QStringList destinationColumns = {QStringLiteral("id_destino_abate"), QStringLiteral("sigla"), QStringLiteral("descricao"),
                                            QStringLiteral("prioridade"), QStringLiteral("classificacao_rastreabilidade")};
    const QString destination = QStringLiteral("talvo_pec.destino_abate");
    add(destination, destinationColumns, {id(1), QStringLiteral("UE"), QStringLiteral("União Europeia"), id(1), QStringLiteral("SISBOV-UE")});
    add(destination, destinationColumns, {id(2), QStringLiteral("CHN"), QStringLiteral("China"), id(2), QStringLiteral("CHINA")});
    add(destination, destinationColumns, {id(3), QStringLiteral("LST"), QStringLiteral("Lista Trace"), id(3), QStringLiteral("LISTA")});
    add(destination, destinationColumns, {id(4), QStringLiteral("MI"), QStringLiteral("Mercado Interno"), id(5), QStringLiteral("GERAL")});
    add(destination, destinationColumns, {id(5), QStringLiteral("RUS"), QStringLiteral("Rússia"), Null, QStringLiteral("GERAL")});
    add(destination, destinationColumns, {id(6), QStringLiteral("CON"), QStringLiteral("Conserva"), id(8), QStringLiteral("GERAL")});
    add(destination, destinationColumns, {id(7), QStringLiteral("DES"), QStringLiteral("Descarte / Graxaria"), id(9), Null});
    add(destination, destinationColumns, {id(8), QStringLiteral("HAL"), QStringLiteral("Halal"), Null, Null});
    add(destination, destinationColumns, {id(9), QStringLiteral("SEQ"), QStringLiteral("Sequestro Sanitário"), id(7), QStringLiteral("SANITARIO")});

    const QStringList speciesColumns = {QStringLiteral("id_especie_gado"), QStringLiteral("descricao"), QStringLiteral("sexo")};
    const QString species = QStringLiteral("talvo_pec.especie_gado");
    add(species, speciesColumns, {id(1), QStringLiteral("Boi"), QStringLiteral("M")});
    add(species, speciesColumns, {id(2), QStringLiteral("Vaca"), QStringLiteral("F")});
    add(species, speciesColumns, {id(3), QStringLiteral("Novilha"), QStringLiteral("F")});
    add(species, speciesColumns, {id(4), QStringLiteral("Novilho"), QStringLiteral("M")});
    add(species, speciesColumns, {id(5), QStringLiteral("Touro"), QStringLiteral("M")});
    add(species, speciesColumns, {id(6), QStringLiteral("Bezerros mistos"), QStringLiteral("I")});
    add(species, speciesColumns, {id(7), QStringLiteral("Bovino não classificado"), Null});

    const QStringList reasonColumns = {QStringLiteral("codigo"), QStringLiteral("sigla"), QStringLiteral("descricao"), QStringLiteral("visib_curral")};
    const QString reason = QStringLiteral("talvo_pec.motivo_desclassificacao");
    add(reason, reasonColumns, {id(10), QStringLiteral("SB"), QStringLiteral("Animal sem DIA / sem brinco"), id(1)});
    add(reason, reasonColumns, {id(11), QStringLiteral("BR"), QStringLiteral("Brinco ilegível ou danificado"), id(1)});
    add(reason, reasonColumns, {id(12), QStringLiteral("GTA"), QStringLiteral("GTA com divergência"), id(1)});
    add(reason, reasonColumns, {id(13), QStringLiteral("ERA"), QStringLiteral("Idade divergente da GTA"), id(1)});
    add(reason, reasonColumns, {id(14), QStringLiteral("CTR"), QStringLiteral("Contusão"), id(1)});
    add(reason, reasonColumns, {id(15), QStringLiteral("SIS"), QStringLiteral("Fora do SISBOV"), id(0)});
    add(reason, reasonColumns, {id(16), QStringLiteral("PRZ"), QStringLiteral("Quarentena não cumprida"), id(1)});
    const QStringList sanitaryColumns = {QStringLiteral("id_motivo_abate_sanitario"), QStringLiteral("descricao")};
    const QString sanitary = QStringLiteral("talvo_pec.motivo_abate_sanitario");
    add(sanitary, sanitaryColumns, {id(1), QStringLiteral("Suspeita de tuberculose")});
    add(sanitary, sanitaryColumns, {id(2), QStringLiteral("Fratura")});
    add(sanitary, sanitaryColumns, {id(3), QStringLiteral("Animal caído")});
    add(sanitary, sanitaryColumns, {id(14), QStringLiteral("Contusão")}); // shares code and text with a disqualification reason
}

QStringList DemoGenerator::Builder::takePens(int count)
{
    QStringList pens;
    for (int i = 0; i < count; ++i) {
        // When empty, the pool is refilled with "80" down to "01" and shuffled by swapping each
        // position with a random earlier one. day() clears the pool for each line, so pens repeat
        // only after 80 have been taken that day.
        if (penPool.isEmpty()) {
            for (int n = 80; n >= 1; --n)
                penPool << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            for (int n = penPool.size() - 1; n > 0; --n) // shuffle
                penPool.swapItemsAt(n, int(prng.between(0, n)));
        }
        QString pen = penPool.takeLast();
        // Roughly one pen in twenty gets an "A" suffix, for example "07A".
        if (prng.chance(0.05))
            pen += QLatin1Char('A');
        pens << pen;
    }
    return pens;
}

void DemoGenerator::Builder::day(const QDate &date)
{
    for (const LineShare &line : DailyLines) {
        // Rounded to the nearest head: 100 head per day at share 0.15 gives 15, and a share that
        // rounds to 0 creates no lots.
        const int target = int(std::lround(options.headPerDay * line.share));
        penPool.clear();
        int placed = 0;
        int sequence = 0;
        int slaughterSequence = 0;
        while (placed < target) {
            int head = int(prng.between(12, 62));
            // A remainder under 12 is folded into this lot, so a lot can exceed 62. With a target
            // of 70, a first draw of 60 would leave 10, so the lot takes all 70. A target under 12
            // becomes a single lot.
            if (target - placed - head < 12)
                head = target - placed;
            // sequence numbers lots within the line and day, and slaughterSequence continues
            // across those lots.
            lot(line, date, ++sequence, head, slaughterSequence);
            placed += head;
        }
    }
}

void DemoGenerator::Builder::lot(const LineShare &line, const QDate &date, int sequence, int head, int &slaughterSequence)
{
    LotDraft draft;
    draft.date = date;
    draft.orderId = purchaseOrder(line, date);
    draft.lotId = ++nextLot;
    // The purchase order is drawn first, then the destination and then the optional owner; this
    // order is part of the fixed draw sequence.
    draft.destination = LotDestinations.at(prng.weighted(LotDestinationWeights));
    const qint64 lotOwner = prng.chance(0.08) ? prng.pick(owners) : 0;
    add(QStringLiteral("talvo_pec.lote_abate"), LotColumns,
        {id(draft.lotId), id(draft.orderId), date, id(sequence), nullable(draft.destination), nullable(lotOwner)});
    ++summary.lots;
    summary.head += head;

    // More than 45 head take 3 pens, 26 to 45 take 1 or 2, and fewer take 1.
    draft.pens = takePens(head > 45 ? 3 : head > 25 ? int(prng.between(1, 2)) : 1);
    // There is 1 receiving, a second above 28 head, and a third half the time above 48.
    const int receivings = 1 + (head > 28 ? 1 : 0) + (head > 48 && prng.chance(0.5) ? 1 : 0);
    const bool femaleLot = prng.chance(0.4);
    int remaining = head;
    for (int r = 0; r < receivings; ++r) {
        int size = remaining;
        if (r < receivings - 1) {
            // Each receiving but the last takes a size between max(6, even−5) and min(most,
            // even+5), where most leaves 6 head for each receiving still to come. With 40 head and
            // 2 receivings the first takes 15 to 25, and the last takes what remains.
            const int most = remaining - 6 * (receivings - r - 1);
            const int even = remaining / (receivings - r);
            size = int(prng.between(qMax(6, even - 5), qMin(most, even + 5)));
        }
        remaining -= size;
        receiving(draft, size, femaleLot);
    }
    // Slaughter runs last because it needs the lot's finished normalHead, record order and
    // diversions.
    slaughter(draft, slaughterSequence);
}

qint64 DemoGenerator::Builder::purchaseOrder(const LineShare &line, const QDate &date)
{
    // An owner (most), only a broker, or neither.
    const qint64 orderId = ++nextOrder;
    qint64 owner = 0, broker = 0;
    switch (prng.weighted({80, 12, 8})) {
    case 0:
        owner = prng.pick(owners);
        if (prng.chance(0.3))
            broker = prng.pick(brokers);
        break;
    case 1:
        broker = prng.pick(brokers);
        break;
    default:
        break;
    }
    add(QStringLiteral("talvo_pec.ordem_compra_gado"), OrderColumns,
        {id(orderId), id(line.company), id(line.line), id(880000 + orderId), date.addDays(-prng.between(2, 12)), nullable(owner), nullable(broker)});
    return orderId;
}

void DemoGenerator::Builder::receiving(LotDraft &draft, int size, bool femaleLot)
{
    const qint64 receivingId = ++nextReceiving;
    // Arrival falls between 14:00 UTC on the day before and 04:59:59 on the lot's day.
    const QDateTime arrival = QDateTime(draft.date.addDays(-1), QTime(14, 0), Qt::UTC).addSecs(prng.between(0, 15 * 3600 - 1));
    const QString plate = QStringLiteral("%1%2%3%4%5").arg(QChar(u'A' + int(prng.between(0, 25)))).arg(QChar(u'A' + int(prng.between(0, 25))))
                              .arg(QChar(u'A' + int(prng.between(0, 25)))).arg(prng.between(0, 9)).arg(QChar(u'A' + int(prng.between(0, 9)))) + digits(prng, 2);
    add(QStringLiteral("talvo_pec.recebimento_gado"), ReceivingColumns, {id(receivingId), id(draft.orderId), id(prng.pick(properties)), arrival, plate});

    // Heads by sex; a few head of a category without sex M or F.
    ReceivingSexes sexes;
    // A female lot has at most a fifth of its head male; any other lot has at most a fifth female.
    sexes.males = femaleLot ? int(prng.between(0, size / 5)) : size - int(prng.between(0, size / 5));
    sexes.females = size - sexes.males;
    if (prng.chance(0.04) && size > 3) {
        sexes.unsexed = int(prng.between(1, 2));
        // Taken from the males when there are enough of them, otherwise from the females; size > 3
        // keeps the females enough in that case.
        if (sexes.males >= sexes.unsexed) sexes.males -= sexes.unsexed; else sexes.females -= sexes.unsexed;
    }
    receivingItems(draft, receivingId, sexes);
    guides(draft, receivingId, arrival, size, sexes);
}

void DemoGenerator::Builder::receivingItems(LotDraft &draft, qint64 receivingId, const ReceivingSexes &sexes)
{
    // Items by category.
    QList<std::pair<qint64, int>> items;
    if (sexes.males > 0) {
        const int bulls = sexes.males > 6 && prng.chance(0.2) ? int(prng.between(1, 2)) : 0;
        const int steers = prng.chance(0.5) ? int(prng.between(0, sexes.males - bulls)) : 0;
        // Males split into species 1, 4 and 5 (bulls only above 6 males), and females into species
        // 2 and 3. Any zero quantity is dropped below.
        items << std::pair<qint64, int>{1, sexes.males - bulls - steers} << std::pair<qint64, int>{4, steers} << std::pair<qint64, int>{5, bulls};
    }
    if (sexes.females > 0) {
        const int heifers = prng.chance(0.5) ? int(prng.between(0, sexes.females)) : 0;
        items << std::pair<qint64, int>{2, sexes.females - heifers} << std::pair<qint64, int>{3, heifers};
    }
    if (sexes.unsexed > 0)
        items << std::pair<qint64, int>{prng.chance(0.5) ? 6 : 7, sexes.unsexed};
    int itemIndex = 0;
    for (const auto &[speciesId, quantity] : items) {
        // itemIndex counts only the items written, so pen rotation skips the empty categories.
        if (quantity <= 0)
            continue;
        const qint64 itemId = ++nextItem;
        add(QStringLiteral("talvo_pec.item_recebimento_gado"), ItemColumns, {id(itemId), id(receivingId), id(speciesId), id(quantity)});
        penAllocations(draft, itemId, itemIndex, quantity);
        ++itemIndex;
    }
}

void DemoGenerator::Builder::penAllocations(LotDraft &draft, qint64 itemId, int itemIndex, int quantity)
{
    const QStringList &pens = draft.pens;
    QList<std::pair<QString, int>> shares;
    // An item of more than 8 head, in a lot with at least two pens, is split about a third of the
    // time across two consecutive pens; each part gets at least 1 head.
    if (quantity > 8 && pens.size() > 1 && prng.chance(0.35)) {
        const int first = int(prng.between(1, quantity - 1));
        shares << std::pair<QString, int>{pens.at(itemIndex % pens.size()), first}
               << std::pair<QString, int>{pens.at((itemIndex + 1) % pens.size()), quantity - first};
    } else {
        shares << std::pair<QString, int>{pens.at(itemIndex % pens.size()), quantity};
    }
    for (const auto &[pen, count] : shares) {
        int rejected = prng.chance(0.05) ? 1 : 0;
        int emergency = prng.chance(0.02) ? 1 : 0;
        int dead = prng.chance(0.015) ? 1 : 0;
        // If the drawn losses exceed a small share (for example 2 losses on 1 head), all three are
        // reset to 0; after the reset the sum is 0, so the loop ends at once.
        while (rejected + emergency + dead > count) { rejected = emergency = dead = 0; }
        const int normal = count - rejected - emergency - dead;
        draft.normalHead += normal;
        // Zero loss counts are stored as 0 or null at random, and the chance() is drawn only when
        // the count is zero.
        add(QStringLiteral("talvo_pec.lote_abate_curral"), AllocationColumns,
            {id(++nextAllocation), id(draft.lotId), id(itemId), pen, QStringLiteral("C"), id(normal),
             rejected || prng.chance(0.5) ? id(rejected) : Null, emergency || prng.chance(0.5) ? id(emergency) : Null,
             dead || prng.chance(0.5) ? id(dead) : Null});
        // A cancelled allocation ("X") repeats the full count but is not added to normalHead, so
        // it gets no slaughter rows.
        if (prng.chance(0.04)) // an allocation cancelled before the lot closed
            add(QStringLiteral("talvo_pec.lote_abate_curral"), AllocationColumns,
                {id(++nextAllocation), id(draft.lotId), id(itemId), prng.pick(pens), QStringLiteral("X"), id(count), Null, Null, Null});
    }
}

void DemoGenerator::Builder::guides(LotDraft &draft, qint64 receivingId, const QDateTime &arrival, int size, const ReceivingSexes &sexes)
{
    // Declared heads per sex and age range; numbers mostly consecutive.
    const int declaredMales = sexes.males + sexes.unsexed;
    // There are never more guides than head: 1 to 3 guides above 20 head, otherwise 1 or 2.
    const int guideCount = qMin(size, size > 20 ? int(prng.between(1, 3)) : int(prng.between(1, 2)));
    QList<int> guideMaleCounts(guideCount, 0), guideFemaleCounts(guideCount, 0);
    for (int h = 0; h < declaredMales + sexes.females; ++h) {
        // The first guideCount head go one per guide, so no guide is empty, and the rest are
        // spread at random. Males are assigned first: 3 males and 2 females on 2 guides give head
        // 0 to guide 0, head 1 to guide 1, and heads 2 to 4 at random.
        const int g = h < guideCount ? h : int(prng.between(0, guideCount - 1));
        ++(h < declaredMales ? guideMaleCounts : guideFemaleCounts)[g];
    }
    for (int g = 0; g < guideCount; ++g)
        guide(draft, receivingId, arrival, guideMaleCounts.at(g), guideFemaleCounts.at(g));
}

void DemoGenerator::Builder::guide(LotDraft &draft, qint64 receivingId, const QDateTime &arrival, int guideMales, int guideFemales)
{
    // Numbers mostly rise by 1; otherwise they jump by 2 to 40, leaving gaps.
    guideNumber += prng.chance(0.8) ? 1 : prng.between(2, 40);
    const qint64 guideId = ++nextGuide;
    ++summary.guides;
    int faixasM[5] = {0, 0, 0, 0, 0}, faixasF[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < guideMales; ++i)
        ++faixasM[prng.weighted({5, 15, 35, 35, 10})];
    for (int i = 0; i < guideFemales; ++i)
        ++faixasF[prng.weighted({5, 15, 35, 35, 10})];
    GuideAnomaly anomaly;
    anomaly.disqualified = prng.chance(0.04);
    anomaly.reason = anomaly.disqualified ? prng.pick(GuideReasons) : QString();
    Row guideRow = {id(guideId), id(receivingId), id(draft.lotId), id(guideNumber), prng.chance(0.5) ? QStringLiteral("A") : QStringLiteral("B"),
                    prng.pick(DemoNames::cities()).state, arrival.date().addDays(-1), id(anomaly.disqualified ? 1 : 0),
                    anomaly.disqualified ? QVariant(anomaly.reason) : Null};
    for (int i = 0; i < 5; ++i)
        guideRow << (faixasM[i] || prng.chance(0.3) ? id(faixasM[i]) : Null);
    for (int i = 0; i < 5; ++i)
        guideRow << (faixasF[i] || prng.chance(0.3) ? id(faixasF[i]) : Null);
    add(QStringLiteral("talvo_pec.gta"), GuideColumns, guideRow);
    // The history runs before the animal records so that they can inherit its diversion.
    if (anomaly.disqualified)
        anomaly.diversion = guideHistory(guideId, anomaly.reason, arrival);

    // Per-animal records for most guides; some guides have fewer than declared.
    if (!prng.chance(0.7))
        return;
    const int declared = guideMales + guideFemales;
    // At most min(3, declared − 1) records are missing, so a guide that has records keeps at least
    // one.
    const int missing = declared > 3 && prng.chance(0.07) ? int(prng.between(1, qMin(3, declared - 1))) : 0;
    for (int a = 0; a < declared - missing; ++a)
        animalRecord(draft, guideId, arrival, a, a < guideMales, anomaly);
}

qint64 DemoGenerator::Builder::guideHistory(qint64 guideId, const QString &guideReason, const QDateTime &arrival)
{
    qint64 diversion = 0;
    QStringList reasons = {guideReason};
    // A second reason is added only if it differs; a repeated draw leaves a single history entry.
    if (prng.chance(0.5)) {
        const QString second = prng.pick(GuideReasons);
        if (second != guideReason)
            reasons << second;
    }
    for (int h = 0; h < reasons.size(); ++h) {
        const qint64 sendTo = prng.chance(0.5) ? prng.pick(DiversionDestinations) : 0;
        // The last entry that names a destination decides the guide's diversion.
        if (sendTo)
            diversion = sendTo;
        // Entries are stamped 10 and 15 minutes after arrival.
        add(QStringLiteral("talvo_pec.historico_anomalia_gta"), GuideHistoryColumns,
            {id(++nextGuideHistory), id(guideId), reasons.at(h), arrival.addSecs(600 + 300 * h), nullable(sendTo),
             QStringLiteral("Conferência documental na recepção")});
    }
    return diversion;
}

void DemoGenerator::Builder::animalRecord(LotDraft &draft, qint64 guideId, const QDateTime &arrival, int a, bool male, const GuideAnomaly &guide)
{
    const qint64 recordId = ++nextRecord;
    ++summary.animalRecords;
    QVariant sex = male ? QStringLiteral("M") : QStringLiteral("F");
    // About 2% of records have their sex replaced by "I" or by null.
    if (prng.chance(0.02))
        sex = prng.chance(0.5) ? QVariant(QStringLiteral("I")) : Null;
    bool disqualified = prng.chance(0.05);
    QString reason = disqualified ? prng.pick(RecordReasons) : QString();
    // Half the animals of a disqualified guide take the guide's reason, overriding their own.
    if (guide.disqualified && prng.chance(0.5)) {
        disqualified = true;
        reason = guide.reason;
    }
    add(QStringLiteral("talvo_pec.dia"), RecordColumns,
        {id(recordId), id(guideId), QStringLiteral("105") + digits(prng, 12), sex, id(disqualified ? 1 : 0), disqualified ? QVariant(reason) : Null});
    // The guide's diversion goes in first, so a destination from the record's own history,
    // inserted below, replaces it.
    if (guide.diversion)
        draft.divertedTo.insert(recordId, guide.diversion);
    if (disqualified) {
        const int entries = prng.chance(0.3) ? 2 : 1;
        for (int h = 0; h < entries; ++h) {
            const qint64 sendTo = prng.chance(0.4) ? prng.pick(DiversionDestinations) : 0;
            if (sendTo)
                draft.divertedTo.insert(recordId, sendTo);
            // The first entry repeats the record's reason, and a second entry draws a new one;
            // times run from arrival + 20 min, plus 1 min per animal and 30 s per entry.
            add(QStringLiteral("talvo_pec.historico_anomalia_dia"), RecordHistoryColumns,
                {id(++nextRecordHistory), id(recordId), h == 0 ? reason : prng.pick(RecordReasons), arrival.addSecs(1200 + 60 * a + 30 * h),
                 nullable(sendTo), Null});
        }
    }
    // Records join the slaughter queue in creation order, which also covers receivings and guides
    // in order.
    draft.slaughterRecords << recordId;
}

void DemoGenerator::Builder::slaughter(LotDraft &draft, int &slaughterSequence)
{
    // The lot's normal head, identified animals first.
    for (qint64 n = 0; n < draft.normalHead; ++n) {
        // normalHead can exceed the number of records, since some guides write no records and some
        // leave records out; the extra rows have a null id_dia. Records beyond normalHead are
        // never slaughtered.
        const qint64 recordId = n < draft.slaughterRecords.size() ? draft.slaughterRecords.at(int(n)) : 0;
        qint64 from = draft.divertedTo.value(recordId, 0);
        // An animal without a diversion takes the lot's destination about 3% of the time, and only
        // if the lot has one.
        if (!from && draft.destination && prng.chance(0.03))
            from = draft.destination;
        ++slaughterSequence;
        // Slaughter time is 06:00 UTC plus 40 s per sequence. After a 30-head first lot, the third
        // animal of the second lot has sequence 33, giving 06:22:00.
        add(QStringLiteral("talvo_pec.registro_abate"), SlaughterColumns,
            {id(++nextSlaughter), id(draft.lotId), id(slaughterSequence), nullable(recordId), nullable(from),
             QDateTime(draft.date, QTime(6, 0), Qt::UTC).addSecs(40 * slaughterSequence)});
    }
    // About 6% of lots get one sanitary slaughter of 1 head between 05:30 and 07:30.
    if (prng.chance(0.06))
        add(QStringLiteral("talvo_pec.abate_sanitario"), SanitaryColumns,
            {id(++nextSanitary), id(draft.lotId), id(prng.pick(SanitaryReasons)), id(1), QDateTime(draft.date, QTime(5, 30), Qt::UTC).addSecs(prng.between(0, 7200))});
}

DemoGenerator::DemoGenerator(const DemoOptions &options)
    : m_options(options)
{
}

DemoGenerator::~DemoGenerator() = default;

DemoSummary DemoGenerator::write(data::Connection &connection)
{
    Builder builder(m_options);
    builder.referenceData();
    // days below 1 becomes 1; the loop runs oldest first, so 3 days ending on the 10th generate
    // the 8th, the 9th and then the 10th.
    const int days = qMax(1, m_options.days);
    for (int d = days - 1; d >= 0; --d)
        builder.day(m_options.lastDay.addDays(-d));
    builder.summary.days = days;

    // Parents before children, so every foreign key finds its row.
    static const QStringList order = {
        QStringLiteral("talvo_ven.entidade"), QStringLiteral("talvo_fin.cidade"), QStringLiteral("talvo_fin.cep"),
        QStringLiteral("talvo_pec.propriedade_rural"), QStringLiteral("talvo_fis.empresa"), QStringLiteral("talvo_pcp.linha_producao"),
        QStringLiteral("talvo_pec.parametros"), QStringLiteral("talvo.usuario_empresa"), QStringLiteral("talvo_pec.destino_abate"),
        QStringLiteral("talvo_pec.especie_gado"), QStringLiteral("talvo_pec.motivo_desclassificacao"), QStringLiteral("talvo_pec.motivo_abate_sanitario"),
        QStringLiteral("talvo_pec.ordem_compra_gado"), QStringLiteral("talvo_pec.lote_abate"), QStringLiteral("talvo_pec.recebimento_gado"),
        QStringLiteral("talvo_pec.item_recebimento_gado"), QStringLiteral("talvo_pec.lote_abate_curral"), QStringLiteral("talvo_pec.gta"),
        QStringLiteral("talvo_pec.historico_anomalia_gta"), QStringLiteral("talvo_pec.dia"), QStringLiteral("talvo_pec.historico_anomalia_dia"),
        QStringLiteral("talvo_pec.registro_abate"), QStringLiteral("talvo_pec.abate_sanitario")};
    // Tables are ordered by their position in the list. A name missing from it gets indexOf −1 and
    // would sort first, ahead of its parents. stable_sort keeps creation order for ties, and a
    // table that drew no rows is simply absent.
    std::stable_sort(builder.tables.begin(), builder.tables.end(), [](const Table &a, const Table &b) {
        return order.indexOf(a.name) < order.indexOf(b.name);
    });

    connection.ensureOpen();
    QSqlDatabase db = connection.database();
    // The transaction is opened on the same connection that BatchInsert writes through, because
    // BatchInsert leaves transactions to its caller.
    if (!db.transaction())
        throw data::DatabaseError(Messages::tr("Cannot start a transaction"), db.lastError().text());
    try {
        for (const Table &table : std::as_const(builder.tables)) {
            BatchInsert insert(connection, table.name, table.columns);
            for (const Row &row : table.rows)
                insert.add(row);
            // The last partial batch is written only by this explicit flush.
            insert.flush();
        }
    } catch (...) {
        // Any failure, including one from logo() or BatchInsert, rolls back every table; the
        // rollback's result is ignored before the exception is rethrown.
        db.rollback();
        throw;
    }
    if (!db.commit())
        throw data::DatabaseError(Messages::tr("Cannot commit the demo data"), db.lastError().text());
    // The planner's statistics of the new rows, as an installer leaves them after loading
    // data (the report's plans do not depend on them; later runs find them in place).
    connection.executeScript(QStringLiteral("analyze"));
    // The counts of lots, head, guides, animal records and days reflect the generated rows.
    return builder.summary;
}

} // namespace hostdb
