#pragma once

// What the display shows of a window, read back from the screen through the display server, not
// from the window's own drawing: for the walks that run on a real display.

#include <cstdint>
#include <optional>
#include <string>

#include "kit/gui/gui.h"

namespace kit {

// True on a real display (X11), false on the offscreen platform of the other tests.
bool onRealDisplay();

struct ScreenView {
  Rect frame;                  // the window with the desktop's frame and title, in screen pixels
  Rect client;                 // its client area, in screen pixels
  std::uint64_t nativeId = 0;  // the display server's id of the window
  bool uniform = true;         // every pixel of the client area on the screen has one colour
  unsigned colour = 0;         // that colour, 0xRRGGBB, when uniform
};
// The shown window as the screen has it; nothing when it is not shown.
std::optional<ScreenView> screenView(const std::string& window);

// The share (0 to 1) of a control's pixels that the screen shows as the control draws itself:
// near 1 when the control is on the screen where the window places it. Nothing when the control
// is not shown (hidden, or on a page that is not in front).
std::optional<double> shownAsDrawn(const std::string& window, const std::string& control);

}  // namespace kit
