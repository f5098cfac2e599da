#pragma once

#include <QColor>

namespace engine::colours {

// The light grey that shades the layouts' filled boxes (the report code's box, the
// legends' title boxes): RGB 238, 238, 238.
inline constexpr QColor kBoxGrey(238, 238, 238);

} // namespace engine::colours
