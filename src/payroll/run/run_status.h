#pragma once

#include <string>

#include "common/helpers/rounding.h"
#include "kit/ui/ui_host.h"

namespace rd {

// Text of status item 1 of the window in use, when it has a status bar.
inline void runStatus(const std::string& text) {
  if (kit::ui().currentWindowHasControl("StatusBar")) kit::ui().setStatusText(1, text);
}

// Every 100th item of a long loop shows `text` + count + " de " + total; every item lets
// pending window messages through.
inline void runProgress(const std::string& text, std::size_t done, std::size_t total) {
  if (done % 100 == 0)
    runStatus(text + plainNumber(double(done)) + " de " + plainNumber(double(total)));
  kit::ui().processEvents();
}

}  // namespace rd
