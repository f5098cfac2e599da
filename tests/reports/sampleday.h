#pragma once

#include "engine/memorytable.h"
#include "reports/r01/monitoringdata.h"

#include <QHash>
#include <QList>
#include <QVariant>

// A day of report rows, legends included, built in memory. Each lot's texts (lot
// number, pens, arrival, owner, property, city, guides, non-conformities) stand on
// its first row and blanks on the others, as the report query delivers them.
struct SampleDay
{
    struct Heads
    {
        int males = 0;
        int females = 0;
        QString destination = QStringLiteral("BOI");
    };

    SampleDay();

    // Appends a lot; texts overrides the first row's texts by field name.
    void addLot(int sequence, const QList<Heads> &rows, const QHash<QString, QVariant> &texts = {});
    void addDestination(const QString &code, const QString &description, int heads);
    void addReason(const QString &code, const QString &description, int count);

    // The day as one run's data: the reasons legend shown when it has rows, as the
    // report's summary step decides.
    r01::MonitoringData data(bool showEmissionDate = false, const QImage &logo = {}) const;

    engine::MemoryTable rows;
    engine::MemoryTable destinations;
    engine::MemoryTable reasons;
    QString sif = QStringLiteral("Serviço de Inspeção Federal - 1234 - Campo Verde-MT");
};
