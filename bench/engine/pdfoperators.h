#pragma once

#include <QString>

#include <vector>

namespace bench {

// The drawing operators on each page of a PDF file as the writer laid them down: the
// operators of every page's content stream (inflated when compressed), counted after
// reading past their operands (numbers, names, strings, arrays, dictionaries). Empty
// when the file cannot be read as a PDF.
std::vector<int> pdfOperatorsPerPage(const QString &path);

} // namespace bench
