#pragma once

#include <QLocale>
#include <QString>

namespace data {

// The language of the product, whose catalogue of our texts (":/i18n/r01_<language>.qm")
// the program's start-up builds in (startup::PortugueseTexts), and whose conventions
// read the numbers people type.
constexpr const char *ProductLanguage = "pt_BR";

// Its locale, which our windows take whatever the host's is.
inline QLocale productLocale() { return QLocale(QString::fromLatin1(ProductLanguage)); }

} // namespace data
