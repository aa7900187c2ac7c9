#pragma once

// Work done on a thread of its own while the window waits for it and keeps painting: the
// window's thread passes the events (kit::ui().processEvents(), which refuses the user's input)
// every `every` (kRepaintEvery) until the work ends, and runs `eachPass` after each pass (a status
// text of how far the work went). The work touches no window, nothing of the kit and nothing the
// windows may reach meanwhile; it shows nothing: what it has to tell comes back in its result and
// is told on the window's thread. Without a thread to be had it runs here.

#include <chrono>
#include <functional>
#include <future>
#include <system_error>

#include "kit/ui/ui_host.h"

namespace kit {

// Well under the tenth of a second in which a window that does not repaint looks frozen.
inline constexpr std::chrono::milliseconds kRepaintEvery{15};

template <class Fn>
auto whileWindowsPaint(Fn work, const std::function<void()>& eachPass = {},
                       std::chrono::milliseconds every = kRepaintEvery) -> decltype(work()) {
  std::future<decltype(work())> done;
  try {
    done = std::async(std::launch::async, std::ref(work));
  } catch (const std::system_error&) {
    return work();
  }
  while (done.wait_for(every) != std::future_status::ready) {
    ui().processEvents();
    if (eachPass) eachPass();
  }
  return done.get();
}

}  // namespace kit
