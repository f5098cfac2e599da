#pragma once

#include <QString>

namespace outputs {

// Where a program puts a file the user has not placed: the user's documents folder,
// made when it is missing as a desktop would make it; the home folder when the system
// names no documents folder or it cannot be made. Printing to a file, the preview's
// exports and the command line's PDF all follow it.
QString documentsFolder();

} // namespace outputs
