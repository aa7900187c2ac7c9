#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/ui_host.h"

namespace kit {

// A user interface for tests and batch runs: every message box is recorded and answered with the
// next scripted answer (Ok, or No for questions, when the script is exhausted). File and folder
// dialogs take the next scripted path ("" = cancelled when none is left); colour dialogs the next
// scripted colour (cancelled when none is left). Every dialog's title is recorded in `dialogs`.
class ScriptedUi : public UiHost {
 public:
  struct Message {
    MsgKind kind;
    std::string title;
    std::string text;
  };

  ScriptedUi() {
    previous_ = &ui();
    setUi(this);
  }
  ~ScriptedUi() override { setUi(previous_ == this ? nullptr : previous_); }
  ScriptedUi(const ScriptedUi&) = delete;
  ScriptedUi& operator=(const ScriptedUi&) = delete;

  void answer(MsgAnswer a) { answers_.push_back(a); }
  void answerPath(std::string path) { paths_.push_back(std::move(path)); }
  void answerColour(int colour) { colours_.push_back(colour); }

  MsgAnswer messageBox(MsgKind kind, const std::string& title, const std::string& text) override {
    messages.push_back({kind, title, text});
    if (!answers_.empty()) {
      MsgAnswer a = answers_.front();
      answers_.pop_front();
      return a;
    }
    return kind == MsgKind::Question ? MsgAnswer::No : MsgAnswer::Ok;
  }
  bool currentWindowHasControl(const std::string& name) const override {
    return hasStatusBar && name == "StatusBar";
  }
  void setStatusText(int item, const std::string& text) override { statusTexts.push_back(text); }
  // A long loop's pass of the pending events does nothing, unless the test says what it does: a
  // test of a key pressed again during such a loop lets the events through there, as the
  // display does, and may press the key itself. It runs inside the pass's refusal, so the keys
  // and close boxes it presses meet what the user's would.
  std::function<void()> onEvents;

  std::string chooseOpenFile(const std::string& title, const std::string&,
                             const std::vector<FileFilter>&) override {
    return nextPath(title);
  }
  std::string chooseSaveFile(const std::string& title, const std::string&, const std::string&,
                             const std::vector<FileFilter>&) override {
    return nextPath(title);
  }
  std::string chooseFolder(const std::string& title, const std::string&) override {
    return nextPath(title);
  }
  std::optional<int> chooseColour(const std::string& title, int) override {
    dialogs.push_back(title);
    if (colours_.empty()) return std::nullopt;
    int c = colours_.front();
    colours_.pop_front();
    return c;
  }

  std::vector<Message> messages;
  std::vector<std::string> statusTexts;
  std::vector<std::string> dialogs;
  bool hasStatusBar = false;

 private:
  std::string nextPath(const std::string& title) {
    dialogs.push_back(title);
    if (paths_.empty()) return {};
    std::string p = paths_.front();
    paths_.pop_front();
    return p;
  }

  std::deque<MsgAnswer> answers_;
  std::deque<std::string> paths_;
  std::deque<int> colours_;
  UiHost* previous_ = nullptr;

 protected:
  void passEvents() override {
    if (onEvents) onEvents();
  }
};

}  // namespace kit
