#pragma once

#include <time.h>

#include <cstdint>
#include <string>

#include "kit/ui/ui_host.h"
#include "value/rounding.h"

namespace rd {

// Text of status item 1 of the window in use, when it has a status bar.
inline void runStatus(const std::string& text) {
  if (kit::ui().currentWindowHasControl("StatusBar")) kit::ui().setStatusText(1, text);
}

// The clock runEvents measures its interval on, in milliseconds: the coarse one (a few
// milliseconds fine), which costs a fifth of the precise one: the loops of a large period call
// runEvents for each of hundreds of thousands of short items.
inline std::int64_t eventsClockMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// How long runEvents lets go by between two passes of the pending events.
inline constexpr std::int64_t kEventsPassMs = 20;

// Lets pending window messages through from an item of a long loop. A pass costs far more than
// most items, so it runs only when kEventsPassMs have gone by since the last: often enough for
// the windows to repaint and the status texts to show, whatever the size of the loop.
inline void runEvents() {
  static std::int64_t lastMs = 0;
  const std::int64_t ms = eventsClockMs();
  if (ms - lastMs < kEventsPassMs) return;
  lastMs = ms;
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
