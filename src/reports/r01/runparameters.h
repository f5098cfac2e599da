#pragma once

#include <QDate>
#include <QString>

namespace r01 {

// What one report run asks for: the production line, the slaughter date and how the
// guides of a lot are listed.
struct RunParameters
{
    qint64 idLinhaProducao = 0;
    QDate dataAbate;
    bool listarGtaSerie = false; // true: every guide number ("Toda Numeração"); false: ranges
};

// A production line the user may choose, as the line list gives it.
struct ProductionLine
{
    qint64 id = 0;       // ID_LINHA_PRODUCAO
    qint64 company = 0;  // CODIGO_EMPRESA, whose parameter decides the emission date
    QString description; // DESCRICAO
};

// The line that tells a run found no rows (its report's one page prints it under the header):
// "Nenhum registro para a linha 101 em 15/12/2026".
QString noRowsMessage(const RunParameters &parameters);

} // namespace r01
