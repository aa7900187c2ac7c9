#pragma once

// A window disabled while its work runs. The work lets events through so that the windows
// repaint, and a disabled window takes no key, click or close box meanwhile: F10, Esc or F3
// pressed again would save, close or add under the loop that is still running. The window
// is enabled again when the work ends, unless it was disabled before (a nested work leaves it
// as the outer one wants it) or has been released.
//
//   {
//     kit::BusyWindow busy("Form_Sj01_Child");
//     ... a loop that calls processEvents ...
//   }

#include <string>
#include <utility>

#include "kit/gui/gui.h"

namespace kit {

class BusyWindow {
 public:
  explicit BusyWindow(std::string window)
      : window_(std::move(window)),
        wasEnabled_(kit::windowExists(window_) && kit::isEnabled(window_, "")) {
    if (wasEnabled_) kit::setEnabled(window_, "", false);
  }
  ~BusyWindow() {
    if (wasEnabled_ && kit::windowExists(window_)) kit::setEnabled(window_, "", true);
  }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

 private:
  std::string window_;
  bool wasEnabled_;
};

}  // namespace kit
