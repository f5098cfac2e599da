/*
 * Builds an R01 report day in memory from a head count: report rows lot by lot, the destination
 * and reasons legends, and a logo. The random generator is seeded with the head count, so one
 * count yields one day. Each lot's head are split over its rows, and only the middle row carries
 * the lot's details.
 */
#include "syntheticday.h"

#include "reports/r01/fields.h"

#include <QDateTime>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>

namespace bench {

namespace {

// Lot details take an entry from each list by the lot number modulo the list's size.
const QStringList kOwners = {QStringLiteral("João da Silva"), QStringLiteral("Agropecuária Nova Esperança Ltda"),
                             QStringLiteral("Maria Aparecida de Souza Campos"), QStringLiteral("Pedro Henrique Albuquerque")};
const QStringList kFarms = {QStringLiteral("Fazenda Boa Vista"), QStringLiteral("Fazenda Santa Rita do Araguaia"),
                            QStringLiteral("Sítio Recanto")};
const QStringList kCities = {QStringLiteral("Campo Verde-MT"), QStringLiteral("Barra do Garças-MT"),
                             QStringLiteral("Rondonópolis-MT")};
// Five codes, one per row of a lot, so a lot has at most five rows.
const QStringList kDestinations = {QStringLiteral("BOI"), QStringLiteral("UE"), QStringLiteral("CHN"), QStringLiteral("VACA"),
                                   QStringLiteral("LIS")};

// A logo of the size a company would store: 600 x 200 pixels in a few colours.
QImage companyLogo()
{
    QImage logo(600, 200, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.fillRect(QRect(0, 0, 200, 200), QColor(0, 100, 40));
    painter.fillRect(QRect(220, 60, 360, 80), QColor(180, 140, 20));
    painter.end();
    return logo;
}

} // namespace

SyntheticDay::SyntheticDay(int heads)
    : rows(r01::Fields::reportRow())
    , destinations(r01::Fields::destinationLegendRow())
    , reasons(r01::Fields::reasonsLegendRow())
    , logo(companyLogo())
{
    QRandomGenerator random{quint32(heads)};
    // Needs at least 38 head for one lot. For example, 1,500 head gives 40 lots of 37, so 1,480
    // head appear and the remainder is dropped.
    const int lots = heads * 40 / 1500;
    const int headsPerLot = heads / lots;
    const QString blank = QStringLiteral(" ");
    for (int lot = 1; lot <= lots; ++lot) {
        // One to five rows, matching the five destination codes.
        const int rowCount = random.bounded(1, 6);
        // For example, 4 rows put the lot's details on row 2, and 5 rows put them on row 3.
        const int middle = (rowCount + 1) / 2;
        int left = headsPerLot;
        QStringList guides;
        const int guideCount = random.bounded(1, 8);
        for (int g = 0; g < guideCount; ++g)
            guides << QStringLiteral("%1-%2").arg(400000 + lot * 20 + g).arg(400000 + lot * 20 + g + 3);
        for (int row = 1; row <= rowCount; ++row) {
            // The last row takes what is left. The others take an even share of the remainder, and
            // at least one head. With 37 head over 3 rows: 12, 12, 13.
            const int total = row == rowCount ? left : std::max(1, left / (rowCount - row + 1));
            left -= total;
            const int males = random.bounded(0, total + 1);
            const bool isMiddle = row == middle;
            rows.appendRow({
                QStringLiteral("1 - Frigorífico Modelo Ltda"), 1.0, QStringLiteral("3 - Abate Bovinos"),
                QDateTime(QDate(2024, 5, 14), QTime(0, 0)), lot,
                isMiddle ? QString::number(lot) : blank,
                isMiddle ? QStringLiteral("%1 %2").arg(lot % 60 + 1).arg(lot % 60 + 2) : blank,
                isMiddle ? QVariant(QDateTime(QDate(2024, 5, 13), QTime(6 + lot % 12, lot % 60))) : QVariant(),
                isMiddle ? kOwners.at(lot % kOwners.size()) : blank, isMiddle ? kFarms.at(lot % kFarms.size()) : blank,
                isMiddle ? kCities.at(lot % kCities.size()) : blank, double(males), double(total - males),
                double(total), kDestinations.at(row - 1), isMiddle ? QVariant(guides.join(QLatin1Char(' '))) : QVariant(),
                isMiddle && lot % 5 == 0 ? QStringLiteral("2-CONTUSAO,1-FRATURA,3-HEMATOMA") : blank,
                QStringLiteral("OPERADOR"), double(row), QStringLiteral("Serviço de Inspeção Federal - 1234 - Campo Verde-MT"),
                double(row)});
        }
    }
    for (int i = 0; i < kDestinations.size(); ++i)
        destinations.appendRow({double(i + 1), kDestinations.at(i), QStringLiteral("Destino %1").arg(i + 1), double(heads / 5)});
    for (int i = 1; i <= 6; ++i)
        reasons.appendRow({QString::number(i), QStringLiteral("Motivo %1").arg(i), double(i * 3)});
}

} // namespace bench
