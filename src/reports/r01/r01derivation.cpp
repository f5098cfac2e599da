#include "reports/r01/r01derivation.h"

#include "reports/r01/statementfile.h"

#include "data/hostroutines.h"

namespace r01 {

namespace {

// What the two engines spell differently inside the derivation (sql/derivation.sql),
// beyond the names and casts that data::spelled() handles. A fragment stands in the text
// as {name}; a spelling given as null is the statement file sql/derivation_NAME.sql.
struct Fragment
{
    const char *name;
    const char *postgres;
    const char *sqlite;
};

const Fragment fragments[] = {
    // The receiving's arrival to the minute, still a date and time (seconds dropped).
    // SQLite keeps date-times as ISO texts, which compare in time order.
    {"arrival_to_the_minute", "date_trunc('minute', r.data_chegada)", "strftime('%Y-%m-%d %H:%M:00', r.data_chegada)"},
    // The destination of each row of B: the record's latest anomaly entry naming one, else
    // the guide's, else the lot's. SQLite's routine reads its kept statements, one index
    // step each; on PostgreSQL a routine call per record cost more than the rest of the
    // statement, so the latest entries of the day's records and guides are taken once, in
    // HDD and HGD below, and joined.
    {"record_destination", "coalesce(HDD.id_destino_abate, HGD.id_destino_abate, LD.id_destino_abate)",
     "talvo_pec.pkg_historico_anomalia_dia_retorna_proxima_procedencia(R.id_gta, coalesce(D.ID_DIA, 0), R.id_lote_abate)"},
    {"record_destination_joins", R"SQL(
    left join HDD on HDD.id_dia = D.ID_DIA
    left join HGD on HGD.id_gta = R.id_gta
    left join talvo_pec.lote_abate LD on LD.id_lote_abate = R.id_lote_abate)SQL", ""},
    // The lot's texts (guide numbers, pens, pre-slaughter non-conformities). On PostgreSQL
    // they are worked out for all the day's lots at once, in LT below, as the routines
    // of the same names give them; SQLite calls its routines once per group of X.
    {"lot_guides", "substr(max(U.LOTE_GTA), 1, 500)",
     "substr(talvo_pec.pkg_registro_abate_gta_lote_abate(U.ID_ORDEM_COMPRA_GADO, U.ID_LOTE_ABATE, cast(:P_LISTAR_GTA_SERIE as numeric)), 1, 500)"},
    {"lot_pens", "max(U.LOTE_CURRAL)", "talvo_pec.pkg_lote_abate_currais(U.ID_LOTE_ABATE)"},
    {"lot_reasons", "max(U.LOTE_MOTIVO)", "talvo_pec.pkg_dia_motivo_nc_pre_abate(U.ID_ORDEM_COMPRA_GADO, U.ID_LOTE_ABATE, 0, U.DESTINO_ABATE)"},
    {"lot_texts_columns", ",\n                 LT.GTA as LOTE_GTA, LT.CURRAL as LOTE_CURRAL, LT.MOTIVO as LOTE_MOTIVO", ""},
    {"lot_texts_join", "left join LT on LT.ID_LOTE_ABATE = L.ID_LOTE_ABATE", ""},
    // The lot-level CTEs, PostgreSQL's only: sql/derivation_lot_texts.sql.
    {"lot_texts", nullptr, ""},
};

} // namespace

QString withSums(QString text)
{
    QStringList declared;
    for (const char sex : {'m', 'f'}) {
        for (int band = 1; band <= 5; ++band)
            declared << QStringLiteral("coalesce(g.faixa%1_%2,0)").arg(band).arg(QLatin1Char(sex));
    }
    text.replace(QStringLiteral("{declared_heads}"), declared.join(QStringLiteral(" + ")));
    text.replace(QStringLiteral("{pen_heads}"), QStringLiteral("coalesce(lc.quantidade, 0) + coalesce(lc.quantidade_rejeitado, 0)"
                                                               " + coalesce(lc.quantidade_emergencia, 0) + coalesce(lc.quantidade_morto, 0)"));
    return text;
}

QString derivation(data::Dialect dialect)
{
    QString text = statementFile(QStringLiteral("derivation"));
    for (const Fragment &fragment : fragments) {
        const char *const spelling = dialect == data::Dialect::Postgres ? fragment.postgres : fragment.sqlite;
        text.replace(QLatin1Char('{') + QLatin1String(fragment.name) + QLatin1Char('}'),
                     spelling ? QString::fromUtf8(spelling) : statementFile(QStringLiteral("derivation_") + QLatin1String(fragment.name)));
    }
    return data::spelled(dialect, withSums(text));
}

} // namespace r01
