#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace hostdb {

// Brazilian names for the demo data: people, cattle companies, farms, and cities of
// the cattle regions with their states.
class DemoNames
{
public:
    struct City
    {
        QString name;
        QString state;
    };

    static const QStringList &firstNames();
    static const QStringList &surnames();
    static const QStringList &companyNames(); // brokers and cattle companies
    static const QStringList &farmNames();    // without the leading "Fazenda"
    static const QList<City> &cities();
};

} // namespace hostdb
