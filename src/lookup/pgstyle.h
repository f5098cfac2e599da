#pragma once

namespace lookup {

// How a lookup dialog presents itself: the list alone, or the list with the search
// controls.
enum pgStyle { pgSingle, pgWordSearch };

} // namespace lookup
