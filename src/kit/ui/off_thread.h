#pragma once

// Work done on a thread of its own while the window waits for it and keeps painting: the
// window's thread passes the events (kit::ui().processEvents(), which refuses the user's input)
// every `every` until the work ends, and runs `eachPass` after each pass (a status text of how
// far the work went). The work touches no window, nothing of the kit and nothing the windows may
// reach meanwhile; it shows nothing: what it has to tell comes back in its result and is told on
// the window's thread. Without a thread to be had it runs here.

#include <chrono>
#include <functional>
#include <future>
#include <system_error>

#include "kit/ui/ui_host.h"

namespace kit {

template <class Fn>
auto whileWindowsPaint(Fn work, std::chrono::milliseconds every,
                       const std::function<void()>& eachPass = {}) -> decltype(work()) {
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
