#pragma once

#include <QString>
#include <QtGlobal>

namespace outputs {

// Writes every byte to the descriptor, again after an interrupted call: 0 when all went,
// otherwise the system's error number. The output files and the command line's standard
// output and progress line all write through it.
int writeAll(int fd, const char *data, qint64 size);

// The system's own text for an error number ("No space left on device"), safe to call
// from any thread.
QString systemErrorText(int error);

} // namespace outputs
