#pragma once

// A 1 ms timer in the event loop that notes the longest time between two of its runs: how long
// the windows could neither paint nor answer during an action. The action runs outside the loop
// (as a window's handler runs); the timer runs whenever the action lets events through.

#include <algorithm>
#include <chrono>
#include <memory>

#include "kit/gui/gui.h"

namespace rdbench {

class EventLoopGap {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts the timer; the gap is counted from now.
  void start() {
    state_ = std::make_shared<State>();
    state_->last = Clock::now();
    tick(state_);
  }
  // Stops the timer (the time since its last run counts as a gap) and gives the longest gap in
  // milliseconds, and in `runs` how many times the timer ran.
  double stopMs(int* runs = nullptr) {
    state_->note();
    state_->running = false;
    if (runs) *runs = state_->runs;
    return std::chrono::duration<double, std::milli>(state_->longest).count();
  }

 private:
  struct State {
    bool running = true;
    int runs = 0;
    Clock::time_point last;
    Clock::duration longest{};
    void note() {
      const Clock::time_point now = Clock::now();
      longest = std::max(longest, now - last);
      last = now;
    }
  };
  // Each run posts the next one, 1 ms later; a timer that was stopped ends there.
  static void tick(const std::shared_ptr<State>& state) {
    kit::post(
        [state] {
          if (!state->running) return;
          state->note();
          ++state->runs;
          tick(state);
        },
        1);
  }
  std::shared_ptr<State> state_;
};

}  // namespace rdbench
