#pragma once

#include "data/connection.h"
#include "data/dialect.h"
#include "reports/r01/runparameters.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

namespace reportdatatest {

// Reference rows every fixture day builds on.
enum Destination : int { ME = 1, MI = 2, AB = 3, CH = 4, XX = 5, EX = 6 }; // XX: no classification; CH: no priority
enum Species : int { Boi = 1, Vaca = 2, Misto = 3 };                    // Misto: no sex
enum Property : int { BoaVista = 1, SemCep = 2, SemCidade = 3 };         // only BoaVista has a postal code with a city
enum Entity : int { JoaoPecuarista = 1, MariaProprietaria = 2, PedroAssessor = 3 };
constexpr int MainLine = 10;

// The main line as the line list gives it: company 1's "Abate Bovinos".
inline r01::ProductionLine mainLine()
{
    return {MainLine, 1, QStringLiteral("Abate Bovinos")};
}

// A new database of the engine with the suite's schema and the reference rows: companies
// 1 and 2 visible to the session's user (company 3 not), the lines, destinations,
// species, reasons, cities, postal codes, properties and entities named above. The
// connection has the owner's rights, user "postgres" on both engines, company 1 current.
std::unique_ptr<data::Connection> referenceDatabase(data::Dialect dialect, const QString &name, const QTemporaryDir &dir);

// Inserts one row; columns and values bound as parameters. table is PostgreSQL's name.
void insertRow(data::Connection &connection, const QString &table, std::initializer_list<std::pair<const char *, QVariant>> values);

// Small builders for the rows of one slaughter day; ids start at a base of their own,
// so the days of several cases live side by side in one database.
class Day
{
public:
    Day(data::Connection &connection, QDate date, qint64 idBase) : m_c(connection), m_date(date), m_next(idBase) {}

    QDate date() const { return m_date; }
    QString at(const QString &time) const { return m_date.toString(Qt::ISODate) + QLatin1Char(' ') + time; }

    qint64 order(QVariant owner = {}, QVariant acessor = {}, int line = MainLine, int company = 1);
    qint64 lot(qint64 order, int sequence, QVariant destination, QVariant owner = JoaoPecuarista);
    qint64 receiving(qint64 order, int property = BoaVista, const QString &arrival = {});
    // An item of the receiving allocated to the lot's pen.
    void allocation(qint64 lot, qint64 receiving, int species, int quantity, const QString &pen = QStringLiteral("C1"),
                    int rejected = 0, int emergency = 0, int dead = 0, const QString &situation = QStringLiteral("C"));
    qint64 guide(qint64 receiving, QVariant lot, int number, int disqualified = 0, QVariant reason = {}, int declaredMale = 0,
                 int declaredFemale = 0);
    qint64 animal(qint64 guide, QVariant sex, int disqualified = 0, QVariant reason = {});
    void animalHistory(qint64 animal, const QString &reason, QVariant destination = {});
    void guideHistory(qint64 guide, const QString &reason, QVariant destination = {});
    void slaughterRecord(qint64 lot, QVariant destination = {});
    void sanitarySlaughter(qint64 lot, int reason);

    // One lot of the main line with one receiving, one pen and one guide (number 5001);
    // returns the guide.
    qint64 simpleGuide(int sequence, QVariant destination, qint64 *lotId = nullptr);

private:
    qint64 nextId() { return ++m_next; }

    data::Connection &m_c;
    QDate m_date;
    qint64 m_next;
};

} // namespace reportdatatest
