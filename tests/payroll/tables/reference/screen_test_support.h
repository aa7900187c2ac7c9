#pragma once

// Driving the table screens offscreen: an action runs once the next modal window is active.

#include <functional>
#include <string>

#include "core/app/app_gral.h"
#include "kit/gui/gui.h"
#include "payroll/run/run_fixture.h"

namespace rd {

inline void whenActive(std::function<void()> action) {
  kit::post([action] {
    kit::processEventsTakingInput();
    action();
  });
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
