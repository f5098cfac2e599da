// Layout and PDF writing of R01 for synthetic days of 1,500, 5,000 and 20,000 head,
// against a floor: QPdfWriter drawing the same text runs at the same places, with no
// layout. Prints figures; nothing here fails on time.
#include "engine/composedreport.h"
#include "engine/devicescale.h"
#include "engine/fontlibrary.h"
#include "engine/memorytable.h"
#include "engine/pdfexport.h"
#include "reports/r01/fields.h"
#include "reports/r01/monitoringreport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

struct Day
{
    engine::MemoryTable rows{r01::Fields::reportRow()};
    engine::MemoryTable destinations{r01::Fields::destinationLegendRow()};
    engine::MemoryTable reasons{r01::Fields::reasonsLegendRow()};
};

const QStringList kOwners = {QStringLiteral("João da Silva"), QStringLiteral("Agropecuária Nova Esperança Ltda"),
                             QStringLiteral("Maria Aparecida de Souza Campos"), QStringLiteral("Pedro Henrique Albuquerque")};
const QStringList kFarms = {QStringLiteral("Fazenda Boa Vista"), QStringLiteral("Fazenda Santa Rita do Araguaia"),
                            QStringLiteral("Sítio Recanto")};
const QStringList kCities = {QStringLiteral("Campo Verde-MT"), QStringLiteral("Barra do Garças-MT"),
                             QStringLiteral("Rondonópolis-MT")};
const QStringList kDestinations = {QStringLiteral("BOI"), QStringLiteral("UE"), QStringLiteral("CHN"), QStringLiteral("VACA"),
                                   QStringLiteral("LIS")};

// About 40 lots per 1,500 head, 1 to 5 rows (destinations) per lot.
void buildDay(Day &day, int heads)
{
    QRandomGenerator random(heads);
    const int lots = heads * 40 / 1500;
    const int headsPerLot = heads / lots;
    for (int lot = 1; lot <= lots; ++lot) {
        const int rowCount = random.bounded(1, 6);
        const int middle = (rowCount + 1) / 2;
        int left = headsPerLot;
        QString guides;
        const int guideCount = random.bounded(1, 8);
        for (int g = 0; g < guideCount; ++g)
            guides += (g ? QStringLiteral(" ") : QString()) + QStringLiteral("%1-%2").arg(400000 + lot * 20 + g).arg(400000 + lot * 20 + g + 3);
        for (int row = 1; row <= rowCount; ++row) {
            const int total = row == rowCount ? left : std::max(1, left / (rowCount - row + 1));
            left -= total;
            const int males = random.bounded(0, total + 1);
            const bool isMiddle = row == middle;
            const QString blank = QStringLiteral(" ");
            day.rows.appendRow({
                QStringLiteral("1 - Frigorífico Modelo Ltda"), 1.0, QStringLiteral("3 - Abate Bovinos"),
                QDateTime(QDate(2024, 5, 14), QTime(0, 0)), lot,
                isMiddle ? QString::number(lot) : blank,
                isMiddle ? QStringLiteral("%1 %2").arg(lot % 60 + 1).arg(lot % 60 + 2) : blank,
                isMiddle ? QVariant(QDateTime(QDate(2024, 5, 13), QTime(6 + lot % 12, lot % 60))) : QVariant(),
                isMiddle ? kOwners.at(lot % kOwners.size()) : blank, isMiddle ? kFarms.at(lot % kFarms.size()) : blank,
                isMiddle ? kCities.at(lot % kCities.size()) : blank, double(males), double(total - males),
                double(total), kDestinations.at(row - 1), isMiddle ? QVariant(guides) : QVariant(),
                isMiddle && lot % 5 == 0 ? QStringLiteral("2-CONTUSAO,1-FRATURA,3-HEMATOMA") : blank,
                QStringLiteral("OPERADOR"), double(row), QStringLiteral("Serviço de Inspeção Federal - 1234 - Campo Verde-MT"),
                double(row)});
        }
    }
    for (int i = 0; i < kDestinations.size(); ++i)
        day.destinations.appendRow({double(i + 1), kDestinations.at(i), QStringLiteral("Destino %1").arg(i + 1), double(heads / 5)});
    for (int i = 1; i <= 6; ++i)
        day.reasons.appendRow({QString::number(i), QStringLiteral("Motivo %1").arg(i), double(i * 3)});
}

// The floor: the same text runs drawn at the same places, no layout and no boxes.
void writeTextRuns(const engine::PageList &pages, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return;
    const engine::DeviceScale scale(writer);
    for (size_t index = 0; index < pages.size(); ++index) {
        if (index > 0 && !writer.newPage())
            return;
        for (const engine::PlacedItem &item : pages[index].items) {
            if (item.kind != engine::PlacedItem::Kind::Text)
                continue;
            const QFont font = engine::FontLibrary::referenceFont(item.font);
            painter.setFont(font);
            const double ascent = QFontMetricsF(font, &writer).ascent();
            for (int i = 0; i < item.lines.size(); ++i)
                painter.drawText(QPointF(scale.x(item.boxMm.left()),
                                         scale.y(item.boxMm.top() + i * item.lineHeightMm) + ascent),
                                 item.lines.at(i));
        }
    }
    painter.end();
}

long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    engine::FontLibrary::ensureLoaded();

    std::printf("%8s %6s %6s %10s %10s %10s %10s %7s %10s\n", "head", "rows", "pages", "layout ms", "pdf ms",
                "total ms", "floor ms", "ratio", "peak MB");
    for (const int heads : {1500, 5000, 20000}) {
        Day day;
        buildDay(day, heads);
        r01::MonitoringReport report(day.rows, day.destinations, day.reasons);
        report.setPrintEmissionDate(true);
        auto run = report.createRun();

        QElapsedTimer clock;
        clock.start();
        run->composeAll();
        const double layoutMs = clock.nsecsElapsed() / 1e6;
        clock.restart();
        engine::PdfExport::write(*run, dir.filePath(QStringLiteral("r01-%1.pdf").arg(heads)),
                                 QStringLiteral("R01"), QStringLiteral("R01"));
        const double pdfMs = clock.nsecsElapsed() / 1e6;
        clock.restart();
        writeTextRuns(run->pages(), dir.filePath(QStringLiteral("floor-%1.pdf").arg(heads)));
        const double floorMs = clock.nsecsElapsed() / 1e6;

        std::printf("%8d %6d %6d %10.1f %10.1f %10.1f %10.1f %7.2f %10.1f\n", heads, day.rows.rowCount(),
                    run->pageCount(), layoutMs, pdfMs, layoutMs + pdfMs, floorMs, (layoutMs + pdfMs) / floorMs,
                    peakMemoryKb() / 1024.0);
    }
    return 0;
}
