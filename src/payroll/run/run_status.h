#pragma once

#include <chrono>
#include <string>

#include "kit/ui/ui_host.h"
#include "value/rounding.h"

namespace rd {

// Text of status item 1 of the window in use, when it has a status bar.
inline void runStatus(const std::string& text) {
  if (kit::ui().currentWindowHasControl("StatusBar")) kit::ui().setStatusText(1, text);
}

// Lets pending window messages through from an item of a long loop. A pass costs far more than
// most items, so it runs only when 20 ms have gone by since the last: often enough for the
// windows to repaint and the status texts to show, whatever the size of the loop.
inline void runEvents() {
  using Clock = std::chrono::steady_clock;
  static Clock::time_point last;
  const Clock::time_point now = Clock::now();
  if (now - last < std::chrono::milliseconds(20)) return;
  last = now;
  kit::ui().processEvents();
}

// Every 100th item of a long loop shows `text` + count + " de " + total; every item lets
// pending window messages through (runEvents).
inline void runProgress(const std::string& text, std::size_t done, std::size_t total) {
  if (done % 100 == 0)
    runStatus(text + plainNumber(double(done)) + " de " + plainNumber(double(total)));
  runEvents();
}

}  // namespace rd
