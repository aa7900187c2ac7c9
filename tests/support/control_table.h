#pragma once

// A window's controls as a table of cases: each case names the control and its way in (a key, a
// click, leaving a box, a menu item), takes that way in through the kit, and checks what it ran
// (a window it opened, a value it changed, a row it wrote, a box it asked).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/gui/gui.h"
#include "kit/shell/shell.h"

namespace rdtest {

inline bool startsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

// What the desktop was asked to open (documents, web addresses) while the object lives.
class OpenedTargets {
 public:
  OpenedTargets() {
    kit::setOpener([this](const std::string& target) {
      targets.push_back(target);
      return true;
    });
  }
  ~OpenedTargets() { kit::setOpener(nullptr); }
  OpenedTargets(const OpenedTargets&) = delete;
  OpenedTargets& operator=(const OpenedTargets&) = delete;
  std::vector<std::string> targets;
};

struct ControlCase {
  std::string control;          // the control and its way in, as the case is reported
  std::function<void()> wayIn;  // what the user does
  std::function<bool()> ran;    // whether what the control runs came about
};

// Runs every case in turn, `before` ahead of each (to forget what the one before did).
inline void runControlCases(const std::vector<ControlCase>& cases,
                            const std::function<void()>& before = {}) {
  for (const ControlCase& c : cases) {
    if (before) before();
    c.wayIn();
    EXPECT_TRUE(c.ran()) << c.control;
  }
}

// Takes `wayIn`, which is to open a modal window that `isIt` knows by its name: once that window is
// the active one, `inside` runs in it (kit::activeWindow() names it), and the window is closed
// unless `inside` closed it. True when it came. A way in that opens nothing returns at once.
inline bool opensWindowWhere(const std::function<bool(const std::string&)>& isIt,
                             const std::function<void()>& wayIn,
                             const std::function<void()>& inside = {}) {
  struct Watch {
    bool seen = false;
    bool waiting = true;
    int tries = 1000;  // some ten seconds
  };
  auto watch = std::make_shared<Watch>();
  auto poll = std::make_shared<std::function<void()>>();
  std::weak_ptr<std::function<void()>> self = poll;
  *poll = [watch, isIt, inside, self] {
    if (!watch->waiting) return;
    kit::processEventsTakingInput();
    const std::string active = kit::activeWindow();
    if (!active.empty() && isIt(active)) {
      watch->seen = true;
      if (inside) inside();
      if (kit::windowExists(active)) kit::release(active);
      return;
    }
    // Another window waits for an answer that will not come: it is closed, so the test goes on.
    if (--watch->tries == 0) {
      ADD_FAILURE() << "the window awaited never came; closed instead: " << active;
      if (!active.empty() && active != kit::mainWindow()) kit::release(active);
      watch->tries = 1000;
    }
    if (auto again = self.lock()) kit::post([again] { (*again)(); }, 10);
  };
  kit::post([poll] { (*poll)(); });
  wayIn();
  watch->waiting = false;
  kit::processEventsTakingInput();  // the poll still queued sees that the way in has returned
  return watch->seen;
}

// The same for the window named `window`.
inline bool opensWindow(const std::string& window, const std::function<void()>& wayIn,
                        const std::function<void()>& inside = {}) {
  return opensWindowWhere([window](const std::string& w) { return w == window; }, wayIn, inside);
}

// Puts the focus in a control of the active window as a click would, once the window's own start
// (its first show may put the focus elsewhere) is over. True when the control has it.
inline bool focusOn(const std::string& window, const std::string& control) {
  for (int i = 0; i < 50; ++i) {
    kit::setFocus(window, control);
    kit::processEventsTakingInput();
    if (kit::focusedControl() == control) return true;
  }
  return false;
}

// The same for the browse of a table screen whose window is named `base` before it opens: the
// screen adds digits to the names of its windows as it opens them.
inline bool opensTableScreen(const std::string& base, const std::function<void()>& wayIn,
                             const std::function<void()>& inside = {}) {
  return opensWindowWhere(
      [base](const std::string& w) {
        return w.size() > base.size() && w.compare(0, base.size(), base) == 0 &&
               w.find_first_not_of("0123456789", base.size()) == std::string::npos;
      },
      wayIn, inside);
}

// Opens table screen `t`, then its data window by the toolbar button `button` ("ALTA", or
// "MODIF" on browse row `row`), and runs `steps` in it; both windows are then closed, nothing
// stored that `steps` did not store.
template <class Screen>
bool inDataWindow(Screen& t, const std::string& button, int row,
                  const std::function<void()>& steps) {
  bool came = false;
  opensTableScreen(
      t.oForm, [&] { t.New(true); },
      [&] {
        if (row > 0) kit::setValue(t.oForm, "oBrowse", row);
        came = opensWindow(
            t.cFormDatos, [&] { kit::doMethod(t.oForm, button, "Click"); }, steps);
      });
  return came;
}

}  // namespace rdtest
