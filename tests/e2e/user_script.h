#pragma once

// A user at the screen, for tests that run the whole program: a list of steps, each waiting for
// its window to be the active one before it acts, and a message-box answerer that answers by
// the text of the box.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "kit/ui/scripted_ui.h"

namespace rdtest {

// The steps run in order. A step waits for a window of its window name, or of that name and a
// number (screens number their windows when they open them), then acts on it; the action gets the
// window's name. The next step is armed before a step acts, so that a step which opens a modal
// window (whose loop returns only when the window closes) is followed by the steps taken inside
// that window. A window that does not come within about thirty seconds fails the test and closes
// every window, so that the program returns.
class UserScript {
 public:
  using Action = std::function<void(const std::string& window)>;
  void then(std::string window, Action action);
  // Runs `check` on each step's window before the step acts (what a real display shows of it).
  // The check may let the program run: a step on the same window waits for it to end.
  void checkEachWindow(Action check) { check_ = std::move(check); }
  // Arms the first step; call before starting the program.
  void start();
  bool finished() const { return steps_.empty() && !running_; }

 private:
  struct Step {
    std::string window;
    Action action;
  };
  void arm(int tries);
  std::deque<Step> steps_;
  Action check_;
  std::string checking_;  // the window being checked, which the next step must wait for
  bool running_ = false;
  int polls_ = 0;  // the number of the newest poll: only that one acts
};

// Answers a box whose text holds one of the given texts with its answer; other boxes as the
// scripted answerer does (its queue, else Ok, or No to a question).
class AnsweringUi : public kit::ScriptedUi {
 public:
  void answerWhen(std::string textPart, kit::MsgAnswer answer);
  kit::MsgAnswer messageBox(kit::MsgKind kind, const std::string& title,
                            const std::string& text) override;
  // The texts of the boxes shown since `from` (an index into `messages`), one per line.
  std::string textsSince(std::size_t from) const;

 private:
  std::vector<std::pair<std::string, kit::MsgAnswer>> rules_;
};

}  // namespace rdtest
