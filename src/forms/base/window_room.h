#pragma once

// The room a window may take on the clerk's screen.

namespace rd {

struct WindowRoom {
  int width = 0, height = 0;
};

// The desktop's work area, and no more than the screen the windows are laid out for: a window
// this size is whole on the smallest screen the program runs on.
WindowRoom windowRoom();

}  // namespace rd
