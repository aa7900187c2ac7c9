/*
 * Clamps the application's window size to the laid-out screen size, using the screen size when
 * none is set.
 */
#include "forms/base/window_room.h"

#include <algorithm>

#include "core/app/app_gral.h"
#include "kit/gui/gui.h"

namespace rd {

WindowRoom windowRoom() {
  const AppGral& app = oApp();
  return {app.nWidth > 0 ? std::min(app.nWidth, kit::kScreenWidth) : kit::kScreenWidth,
          app.nHeight > 0 ? std::min(app.nHeight, kit::kScreenHeight) : kit::kScreenHeight};
}

}  // namespace rd
