/*
 * Stores what one R01 run read. The three tables are moved into the object, and the parameters,
 * line, emission flag and no-record header are kept as given.
 */
#include "reports/r01/r01run.h"

#include <utility>

namespace r01 {

R01Run::R01Run(const RunParameters &parameters, const ProductionLine &line, engine::MemoryTable rows, engine::MemoryTable destinationLegend,
               engine::MemoryTable reasonsLegend, bool imprimiDataEmissao, const NoRecordHeader &noRecordHeader)
    : m_parameters(parameters)
    , m_line(line)
    , m_rows(std::move(rows))
    , m_destinationLegend(std::move(destinationLegend))
    , m_reasonsLegend(std::move(reasonsLegend))
    , m_imprimiDataEmissao(imprimiDataEmissao)
    , m_noRecordHeader(noRecordHeader)
{
}

} // namespace r01
