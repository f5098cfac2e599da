#pragma once

#include <QDate>
#include <QString>

#include <memory>

namespace data {
class Connection;
}

namespace hostdb {

// What the demo data holds: the days before and up to lastDay, and the head count of a
// day on the main production line (the other lines get fixed shares of it).
struct DemoOptions
{
    quint64 seed = 20261215;
    int headPerDay = 1500;
    int days = 1;
    QDate lastDay = QDate(2026, 12, 15);
    QString demoUser = QStringLiteral("r01_demo"); // may see companies 1 and 2, not 3
};

struct DemoSummary
{
    int days = 0;
    int lots = 0;
    qint64 head = 0;
    int guides = 0;
    int animalRecords = 0;
};

// Writes realistic days of slaughter into an installed, empty stand-in: three companies
// with their production lines, logos and settings, destinations, reasons, owners,
// farms, cities and postal codes, and for each day lots with their purchase orders,
// receivings, pens, guides, per-animal records, anomaly histories and slaughter
// records. The same options give the same rows on either engine.
class DemoGenerator
{
public:
    explicit DemoGenerator(const DemoOptions &options);
    ~DemoGenerator();

    // Writes everything in one transaction on a connection with the owner's rights.
    DemoSummary write(data::Connection &connection);

private:
    struct Builder;
    DemoOptions m_options;
};

} // namespace hostdb
