#pragma once

#include <deque>
#include <string>
#include <vector>

#include "kit/ui/ui_host.h"

namespace kit {

// A user interface for tests and batch runs: every message box is recorded and answered with the
// next scripted answer (Ok, or No for questions, when the script is exhausted).
class ScriptedUi : public UiHost {
 public:
  struct Message {
    MsgKind kind;
    std::string title;
    std::string text;
  };

  ScriptedUi() { previous_ = &ui(); setUi(this); }
  ~ScriptedUi() override { setUi(previous_ == this ? nullptr : previous_); }
  ScriptedUi(const ScriptedUi&) = delete;
  ScriptedUi& operator=(const ScriptedUi&) = delete;

  void answer(MsgAnswer a) { answers_.push_back(a); }

  MsgAnswer messageBox(MsgKind kind, const std::string& title, const std::string& text) override {
    messages.push_back({kind, title, text});
    if (!answers_.empty()) {
      MsgAnswer a = answers_.front();
      answers_.pop_front();
      return a;
    }
    return kind == MsgKind::Question ? MsgAnswer::No : MsgAnswer::Ok;
  }
  bool currentWindowHasControl(const std::string& name) const override { return hasStatusBar && name == "StatusBar"; }
  void setStatusText(int item, const std::string& text) override { statusTexts.push_back(text); }

  std::vector<Message> messages;
  std::vector<std::string> statusTexts;
  bool hasStatusBar = false;

 private:
  std::deque<MsgAnswer> answers_;
  UiHost* previous_ = nullptr;
};

}  // namespace kit
