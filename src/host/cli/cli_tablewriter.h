#pragma once

#include <QStringList>
#include <QTextStream>
#include <QVariant>

namespace data {
class Query;
}

namespace cli {

class Options;

// Writes rows of figures for a spreadsheet or a script: TSV (tabs; a tab, line feed,
// carriage return or backslash inside a text is written as \t, \n, \r, \\) or CSV as
// RFC 4180 has it (fields with a comma, quote or line break quoted, quotes doubled,
// lines ended by CR LF). In both, every other control character a terminal would act
// on is written as an escape (TerminalText: \x1b, \x00, \u202e), and a backslash as
// \\, so that an escape reads one way only. A null is an empty field.
class TableWriter
{
public:
    enum class Format { Tsv, Csv };

    // The option --format: "tsv" (also when the option is not given) or "csv"; anything
    // else, an empty text included, is a usage error that names the formats the command
    // takes (with xlsx when workbookToo, whose choice is the caller's).
    static Format formatNamed(const Options &options, bool workbookToo);

    TableWriter(QTextStream &out, Format format) : m_out(out), m_format(format) {}

    void writeLine(const QStringList &fields);

    // A number as plain digits with a point for decimals (no exponent, no grouping).
    static QString number(double value);
    // A date-time as dd/mm/yyyy hh:mm; null or unreadable gives an empty field.
    static QString dateTime(const QVariant &value);
    // Any value of a result: numbers as number(), texts as they are, null as empty.
    static QString plain(const QVariant &value);

private:
    QString field(const QString &text) const;

    QTextStream &m_out;
    Format m_format;
};

} // namespace cli
