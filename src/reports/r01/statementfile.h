#pragma once

#include <QString>

namespace r01 {

// The text of the report's statement file sql/NAME.sql (built into the library as a
// resource), without its comment lines (those that start with "--"). Each file is read
// once; later calls give the text kept from the first.
QString statementFile(const QString &name);

} // namespace r01
