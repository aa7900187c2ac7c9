#include "forms/abml/grid_keys.h"

#include <algorithm>

#include "kit/gui/gui.h"

namespace rd {

void bindGridAddKey(const std::string& win, std::vector<std::string> grids,
                    std::function<void(const std::string& grid)> add) {
  // "+" of the main keys and of the keypad: the keypad's finds this binding when no binding of
  // its own ("Num+") is there.
  kit::addHotKey(win, "+", [grids = std::move(grids), add = std::move(add)] {
    const std::string focused = kit::focusedControl();
    if (std::find(grids.begin(), grids.end(), focused) == grids.end()) {
      kit::passKeyOn();
      return;
    }
    add(focused);
  });
}

void bindGridOpenKeys(const std::string& win, const std::string& grid, std::function<void()> open) {
  kit::bind(win, grid, kit::EventKind::DoubleClick, [open](kit::Event&) { open(); });
  kit::bind(win, grid, kit::EventKind::Enter, [open](kit::Event&) { open(); });
}

}  // namespace rd
