#pragma once

#include <string>

#include "kit/gui/gui.h"

namespace rd {

// The orderly end of the program from any window: every window is released, so the open modal
// loops and then the main window's loop return, and the steps still pending (the company
// selection after a cancelled login, ...) see that the program is ending and do nothing.
inline bool& programEndFlag() {
  static bool ending = false;
  return ending;
}
inline bool programEnding() {
  return programEndFlag();
}
inline void endProgram() {
  programEndFlag() = true;
  for (const std::string& w : kit::windowNames()) kit::release(w);
}
// Tests that start the program again in one process.
inline void resetProgramEnd() {
  programEndFlag() = false;
}

}  // namespace rd
