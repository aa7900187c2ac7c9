#pragma once

// What opens over a window while a step runs (a key, a click, a box left): each window noted with
// its caption and closed as it shows, so that a modal window does not hold the step.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/gui/gui.h"

namespace rd {

// A window watched for what opens over it: each window noted and closed as it shows.
struct OverWatch {
  std::string window;
  std::vector<std::string> opened;
  std::vector<std::string> captions;  // of the windows opened, in the same order
  bool done = false;
};

inline void keepWatching(const std::shared_ptr<OverWatch>& watch) {
  kit::post(
      [watch] {
        if (watch->done) return;
        const std::string active = kit::activeWindow();
        if (!active.empty() && active != watch->window && kit::windowExists(watch->window)) {
          watch->opened.push_back(active);
          watch->captions.push_back(kit::getWindowProperty(active, "Caption").text());
          kit::release(active);
        }
        keepWatching(watch);
      },
      20);
}

// The windows that open over window `w` while `step` runs (a pick list left open would hold the
// step).
inline std::shared_ptr<OverWatch> watchOver(const std::string& w,
                                            const std::function<void()>& step) {
  auto watch = std::make_shared<OverWatch>();
  watch->window = w;
  keepWatching(watch);
  step();
  kit::processEventsTakingInput();
  watch->done = true;
  return watch;
}
inline std::vector<std::string> openedOver(const std::string& w,
                                           const std::function<void()>& step) {
  return watchOver(w, step)->opened;
}
// The caption of the first window that opens over `w` while `step` runs, "" when none.
inline std::string captionOver(const std::string& w, const std::function<void()>& step) {
  const auto watch = watchOver(w, step);
  return watch->captions.empty() ? "" : watch->captions.front();
}

}  // namespace rd
