/*
 * Inline builders of report days: each takes a Day and fills it, through Day's helpers for orders,
 * lots, receivings, pen allocations, guides, animals, histories and slaughters, with the rows for
 * one edge case of the report's data. The constants for destinations, species, properties and
 * entities come from reportdatafixture.h. simpleGuide builds a whole order, lot, receiving,
 * one-Boi allocation and guide chain, so most cases start from it and then add animals, histories
 * or slaughters to the guide or lot id it hands back. The builders keep no state of their own; all
 * they share is the Day they write to.
 */
#pragma once

#include "reportdatafixture.h"

namespace reportdatatest {

// The report days of the edge cases, each built on its own date. A row of the report is
// written "SEQUENCIA_QUEBRA|INDICE_SEQUENCIA|SEQUENCIA|CURRAL|DATA_CHEGADA|PECUARISTA|
// PROPRIEDADE|CIDADE|BOI|VACA|TOTAL|SIGLA|GTA|QTDE_MOTIVO_NC|PRIORIDADE", a null as "∅".
// Every lot belongs to company 1, line 10, "Fazenda Boa Vista" in Ourinhos-SP unless the
// case says otherwise.

// One lot whose sequence has as many rows as destinations (1 to 5), one male animal each:
// ME, AB, MI, EX, CH in their order of priority and abbreviation.
inline void sequenceOfRows(Day &day, int rows)
{
    // rows must lie in 1 to 5, the size of this array; with rows 3 the lot gets three males sent
    // by an LE history to ME, AB and MI.
    const int destinations[] = {ME, AB, MI, EX, CH};
    qint64 lotId = 0;
    // The guide's lot is itself bound for ME, so each history's destination is what differs from
    // row to row.
    const qint64 g = day.simpleGuide(3, ME, &lotId);
    for (int i = 0; i < rows; ++i)
        day.animalHistory(day.animal(g, QStringLiteral("M")), QStringLiteral("LE"), destinations[i]);
}

inline void oneRowShowsEveryText(Day &day)
{
    // One guide holding three males, one female and one male disqualified with reason LE (the 1 is
    // the disqualified flag), so a single row carries counts, a reason and every text column.
    const qint64 g = day.simpleGuide(7, ME);
    day.animal(g, QStringLiteral("M"));
    day.animal(g, QStringLiteral("M"));
    day.animal(g, QStringLiteral("F"));
    day.animal(g, QStringLiteral("M"), 1, QStringLiteral("LE"));
}

// Two receivings into one lot: the first has animal records on its guide, the second has none, so
// only its pen allocations can supply the counts.
inline void perAnimalOrPenAllocation(Day &day)
{
    const qint64 o = day.order();
    const qint64 l = day.lot(o, 1, ME);
    const qint64 r1 = day.receiving(o);
    day.allocation(l, r1, Boi, 10, QStringLiteral("C1")); // not counted: its guide has animal records
    const qint64 g1 = day.guide(r1, l, 5001);
    day.animal(g1, QStringLiteral("M"));
    day.animal(g1, QStringLiteral("M"));
    const qint64 r2 = day.receiving(o, BoaVista, day.at(QStringLiteral("07:15:00")));
    // The three trailing numbers are the rejected, emergency and dead quantities of the pen.
    day.allocation(l, r2, Boi, 2, QStringLiteral("C2"), 1, 0, 0);   // normal and rejected
    day.allocation(l, r2, Boi, 0, QStringLiteral("C2"), 0, 1, 0);   // emergency
    day.allocation(l, r2, Vaca, 1, QStringLiteral("C2"), 0, 0, 1);  // normal and dead
    day.allocation(l, r2, Boi, 5, QStringLiteral("C9"), 0, 0, 0, QStringLiteral("X")); // cancelled
    day.guide(r2, l, 5002);
}

// Sexes the report must tolerate: X and null next to a male on one guide, a guide with only X, and
// a lot whose only allocation is the Misto species, whose sex is null in the fixture.
inline void sexNeitherMaleNorFemale(Day &day)
{
    const qint64 g1 = day.simpleGuide(1, ME);
    day.animal(g1, QStringLiteral("M"));
    day.animal(g1, QStringLiteral("X"));
    day.animal(g1, QVariant());
    const qint64 g2 = day.simpleGuide(2, ME);
    day.animal(g2, QStringLiteral("X"));
    const qint64 o = day.order();
    const qint64 l = day.lot(o, 3, ME);
    const qint64 r = day.receiving(o);
    day.allocation(l, r, Misto, 4);
    day.guide(r, l, 5003);
}

// Lots bound for XX (null traceability classification), for no destination at all, and for ME with
// a female, plus an XX lot counted only from a pen allocation of three.
inline void destinationsUnclassifiedOrMissing(Day &day)
{
    day.animal(day.simpleGuide(1, XX), QStringLiteral("M"));
    day.animal(day.simpleGuide(2, QVariant()), QStringLiteral("M"));
    day.animal(day.simpleGuide(3, ME), QStringLiteral("F"));
    const qint64 o = day.order();
    const qint64 l = day.lot(o, 4, XX);
    const qint64 r = day.receiving(o);
    day.allocation(l, r, Boi, 3);
    day.guide(r, l, 5004);
}

// CH has a null priority in the fixture; the female is moved to ME by her history.
inline void destinationWithoutPriority(Day &day)
{
    const qint64 g = day.simpleGuide(1, CH);
    day.animal(g, QStringLiteral("M"));
    day.animalHistory(day.animal(g, QStringLiteral("F")), QStringLiteral("LE"), ME);
}

// Each receiving in turn comes from BoaVista (postal code with a city), SemCep (a postal code with
// no row in the cep table) and SemCidade (a postal code whose city is null). Receiving i gets i+1
// males, pen C(i+1) and guide 5001+i.
inline void propertyWithoutPostalCodeOrCity(Day &day)
{
    const qint64 o = day.order();
    const qint64 l = day.lot(o, 1, ME);
    const int properties[] = {BoaVista, SemCep, SemCidade};
    for (int i = 0; i < 3; ++i) {
        const qint64 r = day.receiving(o, properties[i]);
        day.allocation(l, r, Boi, 1, QStringLiteral("C%1").arg(i + 1));
        const qint64 g = day.guide(r, l, 5001 + i);
        for (int a = 0; a <= i; ++a)
            day.animal(g, QStringLiteral("M"));
    }
}

// Each source sets which owner fields are null; lot i gets sequence i+1 and its own order, so the
// four rows never merge.
inline void ownerFromEachSource(Day &day)
{
    struct Source { QVariant lotOwner, orderOwner, acessor; };
    const Source sources[] = {
        {JoaoPecuarista, MariaProprietaria, PedroAssessor}, // the lot's own owner
        {QVariant(), QVariant(), PedroAssessor},            // the order's entity, the order having no owner
        {QVariant(), MariaProprietaria, PedroAssessor},     // the order's owner
        {QVariant(), QVariant(), QVariant()},               // none
    };
    for (int i = 0; i < 4; ++i) {
        const qint64 o = day.order(sources[i].orderOwner, sources[i].acessor);
        const qint64 l = day.lot(o, i + 1, ME, sources[i].lotOwner);
        const qint64 r = day.receiving(o);
        day.allocation(l, r, Boi, 1);
        day.animal(day.guide(r, l, 5001 + i), QStringLiteral("M"));
    }
}

// One receiving with 100 guides numbered 100000 to 100099, none with animal records.
inline void hundredGuides(Day &day)
{
    const qint64 o = day.order();
    const qint64 l = day.lot(o, 1, ME);
    const qint64 r = day.receiving(o);
    day.allocation(l, r, Boi, 1);
    // Guide numbers run from 100000 to 100099 on the same receiving and lot.
    for (int i = 0; i < 100; ++i)
        day.guide(r, l, 100000 + i);
}

// One lot with three receivings at a fixed far-off timestamp, late on the previous day and early
// on the report day, each with its own pen, guide and male.
inline void latestArrival(Day &day)
{
    const qint64 o = day.order();
    const qint64 l = day.lot(o, 1, ME);
    const QString arrivals[] = {QStringLiteral("2025-12-31 23:59:00"), day.date().addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 23:10:00"),
                                day.at(QStringLiteral("05:20:59"))};
    for (int i = 0; i < 3; ++i) {
        const qint64 r = day.receiving(o, BoaVista, arrivals[i]);
        day.allocation(l, r, Boi, 1, QStringLiteral("C%1").arg(i + 1));
        day.animal(day.guide(r, l, 5001 + i), QStringLiteral("M"));
    }
}

inline void otherCompanyLine(Day &day)
{
    const qint64 o = day.order(QVariant(), QVariant(), 14, 2);
    const qint64 l = day.lot(o, 1, ME);
    const qint64 r = day.receiving(o);
    day.allocation(l, r, Boi, 1);
    day.animal(day.guide(r, l, 5001), QStringLiteral("M"));
}

// Legends --------------------------------------------------------------------------

inline void reasonSummingToZero(Day &day)
{
    const qint64 o = day.order();
    const qint64 l = day.lot(o, 1, ME);
    const qint64 r = day.receiving(o);
    day.allocation(l, r, Boi, 1);
    day.guideHistory(day.guide(r, l, 5001, 1, QStringLiteral("DO")), QStringLiteral("DO"));
}

// Each guide declares declared[i]-1 males and one female against recorded[i] records: 5 against 3,
// 5 against 0, and 2 against 2.
inline void declaredBeyondRecorded(Day &day)
{
    const qint64 o = day.order();
    const qint64 l = day.lot(o, 1, ME);
    const int declared[] = {5, 5, 2};
    const int recorded[] = {3, 0, 2};
    for (int i = 0; i < 3; ++i) {
        const qint64 r = day.receiving(o);
        day.allocation(l, r, Boi, 5);
        const qint64 g = day.guide(r, l, 5001 + i, 0, QVariant(), declared[i] - 1, 1);
        for (int a = 0; a < recorded[i]; ++a)
            day.animal(g, QStringLiteral("M"));
    }
}

// A disqualified LE guide declaring 3 males and 1 female, with two LE histories and one DO
// history.
inline void disqualifiedGuideTwoReasons(Day &day)
{
    const qint64 o = day.order();
    const qint64 l = day.lot(o, 1, ME);
    const qint64 r = day.receiving(o);
    day.allocation(l, r, Boi, 4);
    const qint64 g = day.guide(r, l, 5001, 1, QStringLiteral("LE"), 3, 1);
    day.guideHistory(g, QStringLiteral("LE"));
    day.guideHistory(g, QStringLiteral("LE"));
    day.guideHistory(g, QStringLiteral("DO"));
}

inline void recordExcludedByGuideReason(Day &day)
{
    const qint64 o = day.order();
    const qint64 l = day.lot(o, 1, ME);
    const qint64 r = day.receiving(o);
    day.allocation(l, r, Boi, 4);
    const qint64 g = day.guide(r, l, 5001, 1, QStringLiteral("LE"));
    day.animalHistory(day.animal(g, QStringLiteral("M"), 1, QStringLiteral("LE")), QStringLiteral("LE")); // the guide's own reason
    day.animalHistory(day.animal(g, QStringLiteral("M"), 1, QStringLiteral("DO")), QStringLiteral("DO"));
    day.animalHistory(day.animal(g, QStringLiteral("M"), 1, QStringLiteral("IN")), QStringLiteral("IN")); // not shown at the pens
    day.animalHistory(day.animal(g, QStringLiteral("M"), 0, QStringLiteral("LE")), QStringLiteral("LE")); // not disqualified
    const qint64 r2 = day.receiving(o);
    day.allocation(l, r2, Boi, 1);
    const qint64 g2 = day.guide(r2, l, 5002, 1, QStringLiteral("ZZ")); // a reason that does not exist
    day.animalHistory(day.animal(g2, QStringLiteral("M"), 1, QStringLiteral("ZZ")), QStringLiteral("DO"));
}

// Three slaughter records, one of them routed to XX, and one sanitary slaughter with reason 1.
inline void sanitarySlaughters(Day &day)
{
    qint64 l = 0;
    day.animal(day.simpleGuide(1, ME, &l), QStringLiteral("M"));
    day.slaughterRecord(l);
    day.slaughterRecord(l);
    day.slaughterRecord(l, XX);
    day.sanitarySlaughter(l, 1);
}

// Two slaughters in one lot weigh twice its classified records; a lot whose records all go
// to a destination outside traceability adds nothing.
inline void sanitarySlaughtersInTwoLots(Day &day)
{
    qint64 classified = 0;
    day.animal(day.simpleGuide(1, ME, &classified), QStringLiteral("M"));
    day.slaughterRecord(classified);
    day.slaughterRecord(classified);
    day.sanitarySlaughter(classified, 1);
    day.sanitarySlaughter(classified, 1);
    qint64 untraced = 0;
    day.animal(day.simpleGuide(2, ME, &untraced), QStringLiteral("M"));
    day.slaughterRecord(untraced, XX);
    day.sanitarySlaughter(untraced, 1);
}

// The lot's only slaughter record goes to XX, so no record of it is classified.
inline void sanitarySlaughterWithoutClassifiedRecord(Day &day)
{
    qint64 l = 0;
    day.animal(day.simpleGuide(1, ME, &l), QStringLiteral("M"));
    day.slaughterRecord(l, XX);
    day.sanitarySlaughter(l, 1);
}

// A CH lot with two males and a female moved to ME, next to an MI lot holding a female and a male.
inline void destinationsWithAndWithoutPriority(Day &day)
{
    const qint64 g = day.simpleGuide(1, CH);
    day.animal(g, QStringLiteral("M"));
    day.animal(g, QStringLiteral("M"));
    day.animalHistory(day.animal(g, QStringLiteral("F")), QStringLiteral("LE"), ME);
    qint64 lot2 = 0;
    const qint64 g2 = day.simpleGuide(2, MI, &lot2);
    day.animal(g2, QStringLiteral("F"));
    day.animal(g2, QStringLiteral("M"));
}

} // namespace reportdatatest
