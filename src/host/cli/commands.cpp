/*
 * Holds the table of the r01 program's subcommands. Each entry pairs the name typed after r01 with
 * its usage line, a summary marked for translation, and the function that runs it. The list is
 * built on the first call as a function-local static, and later calls return the same reference.
 * Entries keep the order in which they are written.
 */
#include "host/cli/commands.h"

#include "host/cli/cli_demodb.h"
#include "host/cli/cli_filename.h"
#include "host/cli/cli_legends.h"
#include "host/cli/cli_lines.h"
#include "host/cli/cli_pdf.h"
#include "host/cli/cli_print.h"
#include "host/cli/cli_rows.h"

#include <QCoreApplication>

namespace cli {

const QList<Command> &commands()
{
    // The summaries are marked for translation here and translated where the help prints them.
    static const QList<Command> all = {
        {"demo-db", "demo-db --server DESTINO [--seed N] [--head N] [--days N] [--replace]", QT_TRANSLATE_NOOP("cli::Messages", "builds the demo database (a new SQLite file or a PostgreSQL URI) with days of slaughter up to 15/12/2026"), runDemoDb},
        {"lines", "lines --server S [--user U] [--company N] [--format tsv|csv]", QT_TRANSLATE_NOOP("cli::Messages", "the production lines the user may choose, the current company's first"), runLines},
        {"rows", "rows --server S --line ID --date DATA [--gta faixa|toda] [--format tsv|csv|xlsx] [--output ARQUIVO] [--user U] [--company N]", QT_TRANSLATE_NOOP("cli::Messages", "the report's rows of a line and slaughter day, with a header line of the field names; --format xlsx --output ARQUIVO writes a workbook of the rows and both legends"), runRows},
        {"pdf", "pdf --server S --line ID --date DATA [--gta faixa|toda] [--output ARQUIVO] [--pdfa] [--user U] [--company N]", QT_TRANSLATE_NOOP("cli::Messages", "writes the report of a line and slaughter day as a PDF file (default: Report.pdf in the documents folder); --pdfa writes an archival PDF/A-1b"), runPdf},
        {"print", "print --server S --line ID --date DATA [--gta faixa|toda] [--printer NOME] [--copies N] [--timeout SEGUNDOS] [--print-empty] [--user U] [--company N]", QT_TRANSLATE_NOOP("cli::Messages", "prints the report of a line and slaughter day on a CUPS printer (default: the default printer), N copies, without a window"), runPrint},
        {"legends", "legends --server S --line ID --date DATA [--gta faixa|toda] [--format tsv|csv|xlsx] [--output ARQUIVO] [--user U] [--company N]", QT_TRANSLATE_NOOP("cli::Messages", "the destinations legend (after staging the day's head counts) and the reasons legend; --format xlsx --output ARQUIVO writes them to a workbook's sheet \"Legendas\""), runLegends},
        {"filename", "filename --line ID --date DATA", QT_TRANSLATE_NOOP("cli::Messages", "prints the name, without extension, that the exports and the print job of a line and slaughter day take (R01 2026-12-15 linha 101)"), runFileName},
    };
    // C++ initialises the static once even if first calls overlap, so every caller sees the same
    // list.
    return all;
}

} // namespace cli
