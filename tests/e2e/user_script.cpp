#include "e2e/user_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <utility>

#include "core/app/program_end.h"
#include "kit/gui/gui.h"

namespace rdtest {

namespace {

// About thirty seconds of polling before a window is given up, for a loaded machine.
constexpr int kTries = 3000;

// The window a step waits for: its name, without regard to case, or its name followed by the
// number a screen gave it. "Form_Sj01" is not "Form_Sj01_Child": a step of a window must not
// run while a window opened over it is still open.
bool isStepWindow(const std::string& active, const std::string& name) {
  if (active.size() < name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(active[i])) !=
        std::tolower(static_cast<unsigned char>(name[i])))
      return false;
  for (std::size_t i = name.size(); i < active.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(active[i]))) return false;
  return true;
}

// The rows of the first grid of a window that came instead (an error list, a browse).
std::string shownRows(const std::string& window) {
  std::string out;
  for (const std::string& control : kit::controlNames(window)) {
    const int rows = static_cast<int>(kit::getProperty(window, control, "ItemCount").number());
    for (int r = 1; r <= rows && r <= 20; ++r)
      out += "\n  " + kit::gridCellText(window, control, r, 1);
    if (rows > 0) break;
  }
  return out;
}

}  // namespace

void UserScript::then(std::string window, Action action) {
  steps_.push_back({std::move(window), std::move(action)});
}

void UserScript::start() {
  arm(1000);
}

void UserScript::arm(int tries) {
  if (steps_.empty()) return;
  const int poll = ++polls_;
  kit::post(
      [this, tries, poll] {
        if (steps_.empty() || poll != polls_) return;  // a later poll has taken over
        // The next poll is armed first: a key typed on the screen may open a window inside
        // processEvents(), and only a poll armed before it runs inside that window's loop.
        arm(tries - 1);
        kit::processEventsTakingInput();
        if (steps_.empty() || polls_ != poll + 1) return;  // the next poll has run meanwhile
        const std::string window = steps_.front().window;
        const std::string active = kit::activeWindow();
        if (!checking_.empty() && active == checking_) {
          arm(tries);  // the step before has not acted on this window yet
        } else if (!active.empty() && isStepWindow(active, window)) {
          Step step = std::move(steps_.front());
          steps_.pop_front();
          arm(kTries);
          running_ = true;
          if (check_) {
            // The check lets the program run meanwhile; a window it opens is the next step's.
            const std::string outer = std::exchange(checking_, active);
            check_(active);
            checking_ = outer;
          }
          step.action(active);
          running_ = false;
        } else if (tries <= 0) {
          ADD_FAILURE() << "the window never came: " << window << " (active: " << active << ")"
                        << shownRows(active);
          steps_.clear();
          rd::endProgram();
          const std::vector<std::string> open = kit::windowNames();
          for (auto it = open.rbegin(); it != open.rend(); ++it) kit::release(*it);
        }  // otherwise the poll armed above goes on looking
      },
      10);
}

void AnsweringUi::answerWhen(std::string textPart, kit::MsgAnswer answer) {
  rules_.emplace_back(std::move(textPart), answer);
}

kit::MsgAnswer AnsweringUi::messageBox(kit::MsgKind kind, const std::string& title,
                                       const std::string& text) {
  for (const auto& [part, answer] : rules_) {
    if (text.find(part) != std::string::npos) {
      messages.push_back({kind, title, text});
      return answer;
    }
  }
  return ScriptedUi::messageBox(kind, title, text);
}

std::string AnsweringUi::textsSince(std::size_t from) const {
  std::string out;
  for (std::size_t i = from; i < messages.size(); ++i) out += messages[i].text + "\n";
  return out;
}

}  // namespace rdtest
