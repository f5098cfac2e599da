/*
 * Holds fixed lists of Brazilian first names, surnames, company names, farm names and cities with
 * their two-letter states. Each accessor builds its list once, on its first call, in a
 * function-local static and returns it by const reference. The reference stays valid for the rest
 * of the program, and later calls share the same list without copying it.
 */
#include "hostdbsetup/demonames.h"

namespace hostdb {

// Returns 32 given names, men's and women's in one list. A caller that picks by index from a
// seeded source gets other names for the same seed if entries are added, removed or reordered.
const QStringList &DemoNames::firstNames()
{
    // C++ initializes a function-local static once, even when several threads make the first call
    // at the same time, so no lock is needed.
    static const QStringList names = {
        QStringLiteral("José"), QStringLiteral("João"), QStringLiteral("Antônio"), QStringLiteral("Francisco"),
        QStringLiteral("Carlos"), QStringLiteral("Paulo"), QStringLiteral("Pedro"), QStringLiteral("Luiz"),
        QStringLiteral("Marcos"), QStringLiteral("Sebastião"), QStringLiteral("Raimundo"), QStringLiteral("Geraldo"),
        QStringLiteral("Valdir"), QStringLiteral("Osmar"), QStringLiteral("Ademir"), QStringLiteral("Élcio"),
        QStringLiteral("Maria"), QStringLiteral("Ana"), QStringLiteral("Luzia"), QStringLiteral("Terezinha"),
        QStringLiteral("Aparecida"), QStringLiteral("Conceição"), QStringLiteral("Márcia"), QStringLiteral("Rosângela"),
        QStringLiteral("Gilmar"), QStringLiteral("Valter"), QStringLiteral("Joaquim"), QStringLiteral("Benedito"),
        QStringLiteral("Irineu"), QStringLiteral("Nilton"), QStringLiteral("Odair"), QStringLiteral("Cláudio")};
    return names;
}

// Returns 28 family names. Some keep their particle inside the entry ("da Silva", "dos Santos"),
// so joining a first name and a surname with one space gives a complete name.
const QStringList &DemoNames::surnames()
{
    static const QStringList names = {
        QStringLiteral("da Silva"), QStringLiteral("dos Santos"), QStringLiteral("Oliveira"), QStringLiteral("Souza"),
        QStringLiteral("Rodrigues"), QStringLiteral("Ferreira"), QStringLiteral("Alves"), QStringLiteral("Pereira"),
        QStringLiteral("Lima"), QStringLiteral("Gomes"), QStringLiteral("Ribeiro"), QStringLiteral("Carvalho"),
        QStringLiteral("Almeida"), QStringLiteral("Lopes"), QStringLiteral("Barbosa"), QStringLiteral("Borges"),
        QStringLiteral("Rezende"), QStringLiteral("Camargo"), QStringLiteral("Junqueira"), QStringLiteral("Brandão"),
        QStringLiteral("Assunção"), QStringLiteral("Magalhães"), QStringLiteral("Guimarães"), QStringLiteral("Queiroz"),
        QStringLiteral("Tavares"), QStringLiteral("Cardoso"), QStringLiteral("Moraes"), QStringLiteral("Fagundes")};
    return names;
}

// Returns 10 names, each already ending in its legal form (Ltda or S.A.), so they can be used as
// written.
const QStringList &DemoNames::companyNames()
{
    static const QStringList names = {
        QStringLiteral("Agropecuária Boa Vista Ltda"), QStringLiteral("Comercial de Gado Araguaia Ltda"),
        QStringLiteral("Pecuária Três Marias S.A."), QStringLiteral("Agro Pastoril Santa Fé Ltda"),
        QStringLiteral("Corretora de Bovinos Cerrado Ltda"), QStringLiteral("Agropecuária Rio Vermelho Ltda"),
        QStringLiteral("Fazendas Reunidas Bandeirantes S.A."), QStringLiteral("Invernada São Miguel Ltda"),
        QStringLiteral("Agropecuária Xingu Ltda"), QStringLiteral("Pecuária Vale do Tocantins Ltda")};
    return names;
}

// Returns 30 names with their accents kept. Several share a word (Santa, São, Boa), so two farms
// drawn separately can look alike, but no entry appears twice.
const QStringList &DemoNames::farmNames()
{
    static const QStringList names = {
        QStringLiteral("Santa Rita"), QStringLiteral("Boa Esperança"), QStringLiteral("São José"),
        QStringLiteral("Três Irmãos"), QStringLiteral("Bela Vista"), QStringLiteral("Água Limpa"),
        QStringLiteral("Ouro Verde"), QStringLiteral("Santa Luzia"), QStringLiteral("Rio Bonito"),
        QStringLiteral("Pontal do Araguaia"), QStringLiteral("Serra Azul"), QStringLiteral("Barreiro"),
        QStringLiteral("Cachoeira Grande"), QStringLiteral("Sítio Novo"), QStringLiteral("Primavera"),
        QStringLiteral("Bom Jesus"), QStringLiteral("Nossa Senhora Aparecida"), QStringLiteral("Campo Alegre"),
        QStringLiteral("Lagoa Dourada"), QStringLiteral("Santa Helena"), QStringLiteral("Vale Verde"),
        QStringLiteral("Estrela do Norte"), QStringLiteral("São Judas Tadeu"), QStringLiteral("Capão Bonito"),
        QStringLiteral("Mata Velha"), QStringLiteral("Formosa"), QStringLiteral("Buriti"), QStringLiteral("Paraíso"),
        QStringLiteral("Santo Antônio"), QStringLiteral("Recanto das Araras")};
    return names;
}

// Returns 26 cities grouped by state (TO, PA, MT, MS, GO, MG, RO, MA). No city name repeats, so
// the name alone identifies an entry.
const QList<DemoNames::City> &DemoNames::cities()
{
    // Each brace pair fills City by member order, name first and state second. Swapping the two
    // would still compile but would store the state as the name.
    static const QList<City> list = {
        {QStringLiteral("Araguaína"), QStringLiteral("TO")}, {QStringLiteral("Gurupi"), QStringLiteral("TO")},
        {QStringLiteral("Paraíso do Tocantins"), QStringLiteral("TO")}, {QStringLiteral("Colinas do Tocantins"), QStringLiteral("TO")},
        {QStringLiteral("Guaraí"), QStringLiteral("TO")}, {QStringLiteral("Redenção"), QStringLiteral("PA")},
        {QStringLiteral("Xinguara"), QStringLiteral("PA")}, {QStringLiteral("Marabá"), QStringLiteral("PA")},
        {QStringLiteral("São Félix do Xingu"), QStringLiteral("PA")}, {QStringLiteral("Barra do Garças"), QStringLiteral("MT")},
        {QStringLiteral("Água Boa"), QStringLiteral("MT")}, {QStringLiteral("Cáceres"), QStringLiteral("MT")},
        {QStringLiteral("Juína"), QStringLiteral("MT")}, {QStringLiteral("Campo Grande"), QStringLiteral("MS")},
        {QStringLiteral("Três Lagoas"), QStringLiteral("MS")}, {QStringLiteral("Aquidauana"), QStringLiteral("MS")},
        {QStringLiteral("Rio Verde"), QStringLiteral("GO")}, {QStringLiteral("Jataí"), QStringLiteral("GO")},
        {QStringLiteral("Porangatu"), QStringLiteral("GO")}, {QStringLiteral("São Miguel do Araguaia"), QStringLiteral("GO")},
        {QStringLiteral("Uberaba"), QStringLiteral("MG")}, {QStringLiteral("Montes Claros"), QStringLiteral("MG")},
        {QStringLiteral("Ji-Paraná"), QStringLiteral("RO")}, {QStringLiteral("Vilhena"), QStringLiteral("RO")},
        {QStringLiteral("Imperatriz"), QStringLiteral("MA")}, {QStringLiteral("Açailândia"), QStringLiteral("MA")}};
    return list;
}

} // namespace hostdb
