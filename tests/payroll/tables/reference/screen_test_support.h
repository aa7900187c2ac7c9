#pragma once

// Driving the table screens offscreen: an action runs once the next modal window is active; the
// pick lists of the formula tools.

#include <functional>
#include <string>

#include "core/app/app_gral.h"
#include "forms/base/pick_list.h"
#include "kit/gui/gui.h"
#include "payroll/run/run_fixture.h"
#include "support/control_table.h"

namespace rd {

inline void whenActive(std::function<void()> action) {
  kit::post([action] {
    kit::processEventsTakingInput();
    action();
  });
}

// The pick list that button `button` of window `w` opens over the formula box `box` (emptied
// first, and the box the tools write to): its caption, and what its first entry, picked with
// Enter, put in the box, as "caption: text".
inline std::string pickedIntoFormula(const std::string& w, const std::string& button,
                                     const std::string& box) {
  kit::setValue(w, box, "");
  kit::setFocus(w, box);
  kit::processEventsTakingInput();
  std::string caption;
  const std::string list = MuestraTabla::windowName();
  rdtest::opensWindow(
      list, [&] { kit::doMethod(w, button, "Click"); },
      [&] {
        caption = kit::getWindowProperty(list, "Caption").text();
        kit::setValue(list, "Grid_1", 1);
        kit::sendKey(list, "Grid_1", "Enter");
      });
  return caption + ": " + kit::getValue(w, box).text();
}

class ScreenTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    kit::startGui();
    oApp().lSonidos = false;
  }
  void TearDown() override {
    for (const std::string& w : kit::windowNames()) kit::release(w);
    RunTest::TearDown();
  }
  // Opens the data window of table screen `t` (add when `row` is 0, else modify browse row
  // `row`), runs `edit` in it and confirms with F10; a window still open afterwards is left with
  // Esc, what was typed let go when asked. True when the window closed on F10.
  template <class Screen>
  bool dataWindow(Screen& t, int row, std::function<void(Screen&, const std::string&)> edit) {
    bool closed = false;
    whenActive([&] {
      const std::string browse = t.oForm;
      whenActive([&] {
        const std::string win = t.cFormDatos;
        edit(t, win);
        kit::sendKey(win, "Nom", "F10");
        closed = !kit::windowExists(win);
        if (!closed) leaveWithEsc(win);
      });
      if (row == 0) {
        kit::doMethod(browse, "ALTA", "Click");
      } else {
        kit::setValue(browse, "oBrowse", row);
        kit::sendKey(browse, "oBrowse", "Enter");
      }
      kit::sendKey(browse, "oBrowse", "Esc");
    });
    t.New(true);
    return closed;
  }

  // Leaves data window `win` with Esc; asked whether to lose what was typed, says yes.
  void leaveWithEsc(const std::string& win) {
    kit::sendKey(win, "Nom", "Esc");
    if (!kit::windowExists(win)) return;
    ui.answer(kit::MsgAnswer::Yes);
    kit::sendKey(win, "Nom", "Esc");
  }

  static double num(const char* table, const std::string& sql) {
    ResultSet rows = SQLQUERY(table, sql);
    if (rows.empty()) return -1;
    const Value& v = rows.front().get("V");
    return v.isText() ? std::stod(v.text()) : v.number();
  }
};

}  // namespace rd
