#pragma once

// A user interface for the benchmarks that drive the program's windows offscreen: message boxes
// are answered at once (Ok, and the next scripted answer or No for questions), while status texts
// and the letting through of window events go to the toolkit as in the program. It notes when
// events were let through, so that a benchmark can tell the longest time the windows could not
// repaint during an action.

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "kit/gui/gui.h"
#include "kit/ui/ui_host.h"

namespace rdbench {

class WindowBenchUi : public kit::UiHost {
 public:
  using Clock = std::chrono::steady_clock;

  WindowBenchUi() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kit::startGui();
    kit::setUi(this);
  }
  ~WindowBenchUi() override { kit::setUi(nullptr); }

  void answer(kit::MsgAnswer a) { answers_.push_back(a); }
  // Forgets the scripted answers no question took.
  void forgetAnswers() { answers_.clear(); }
  // The file every open-file dialog chooses.
  void answerPath(std::string path) { path_ = std::move(path); }
  std::string chooseOpenFile(const std::string&, const std::string&,
                             const std::vector<kit::FileFilter>&) override {
    return path_;
  }

  kit::MsgAnswer messageBox(kit::MsgKind kind, const std::string&, const std::string&) override {
    if (kind != kit::MsgKind::Question) return kit::MsgAnswer::Ok;
    if (answers_.empty()) return kit::MsgAnswer::No;
    const kit::MsgAnswer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  bool currentWindowHasControl(const std::string& name) const override {
    return kit::controlExists(kit::activeWindow(), name);
  }
  void setStatusText(int item, const std::string& text) override {
    ++statusTexts_;
    kit::setProperty(kit::activeWindow(), "StatusBar", "Item", text, item);
  }

  // Starts timing an action: the gaps between event passes and the status texts are counted
  // from here.
  void startAction() {
    cpuStart_ = threadCpuMs();
    start_ = lastEvents_ = Clock::now();
    longestGap_ = {};
    statusTexts_ = 0;
  }
  // Ends the action; gives its time in milliseconds.
  double endAction() {
    const Clock::time_point now = Clock::now();
    longestGap_ = std::max(longestGap_, now - lastEvents_);
    cpu_ = threadCpuMs() - cpuStart_;
    return ms(now - start_);
  }
  // The longest time in the last action without letting events through, in milliseconds.
  double longestGapMs() const { return ms(longestGap_); }
  int statusTexts() const { return statusTexts_; }

  // Times `action` and gives its milliseconds.
  double time(const std::function<void()>& action) {
    startAction();
    action();
    return endAction();
  }

  double cpuMs() const { return cpu_; }
  static double threadCpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  }

 protected:
  void passEvents() override {
    noteEvents();
    kit::processEventsTakingInput();
  }

 private:
  void noteEvents() {
    const Clock::time_point now = Clock::now();
    longestGap_ = std::max(longestGap_, now - lastEvents_);
    lastEvents_ = now;
  }
  double cpuStart_ = 0, cpu_ = 0;
  static double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  }
  std::deque<kit::MsgAnswer> answers_;
  std::string path_;
  Clock::time_point start_, lastEvents_;
  Clock::duration longestGap_{};
  int statusTexts_ = 0;
};

// Runs `action` once the window `name()` names exists; `name` is asked at every check, as a
// table screen names its windows only when they open. Long actions let events through while
// they work, so a step posted for the window an action opens at its end could otherwise run
// before that window exists.
inline void whenWindow(std::function<std::string()> name, std::function<void()> action) {
  kit::post(
      [name, action] {
        if (kit::windowExists(name())) {
          kit::processEventsTakingInput();
          action();
        } else {
          whenWindow(name, action);
        }
      },
      1);
}
inline void whenWindow(const char* window, std::function<void()> action) {
  whenWindow([window] { return std::string(window); }, std::move(action));
}

// The one interface of a benchmark program, made at its first use.
inline WindowBenchUi& benchUi() {
  static WindowBenchUi instance;
  return instance;
}

}  // namespace rdbench
