#pragma once

#include <utility>

namespace kit {

// Width and height of the desktop work area (the primary screen without the task bar), as the
// platform reports it once the GUI has started; the kit's fixed screen before that.
std::pair<int, int> desktopWorkArea();

}  // namespace kit
