#pragma once

#include "outputs/outputfile.h"

#include <QString>

namespace outputs {

// An output file for a writer that is given a path, not a device, and opens the file
// itself (the workbook library, SQLite for the demo database). The writer is handed
// the temporary file's path in the destination's folder; commit() then flushes what the
// writer left there to the disk and renames it over the destination, checking every
// step, as OutputFile does. Without a successful commit the temporary file is removed
// and the destination keeps what it held. Errors are OutputFileError.
class PathWriterOutputFile
{
public:
    explicit PathWriterOutputFile(const QString &path);

    QString targetPath() const { return m_file.targetPath(); }
    // Where the writer writes: a file in the destination's folder, already created.
    QString writePath() const { return m_file.temporaryPath(); }

    // Call once the writer has closed the file. Throws OutputFileError when the file
    // is missing, cannot be flushed to the disk or cannot take the destination's name.
    void commit();

private:
    OutputFile m_file;
};

} // namespace outputs
