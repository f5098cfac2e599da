/*
 * Finds the session module's main connection through Global_Library and refuses to go on before
 * that module exists.
 */
#include "lookup/mainconnection.h"

#include "data/tglobal_library.h"

#include <stdexcept>

namespace lookup {

data::Connection &mainConnection()
{
    if (!data::Global_Library)
        throw std::logic_error("the session module Global_Library must exist before the lookup dialogs are created");
    return data::Global_Library->DBXConnection();
}

} // namespace lookup
