#pragma once

#include <string>

#include "kit/gui/gui.h"

namespace rd {

// Where a component places its controls: a host window (already defined, or being defined),
// a rectangle of its client area and, on a tab page, the tab control and the page.
struct Placement {
  std::string window;
  kit::Rect area;
  std::string tab{};
  int page = 0;
};

// Adds a control of the component to the host, inside its tab page when it has one.
bool placeControl(const Placement& at, kit::ControlSpec spec);

}  // namespace rd
