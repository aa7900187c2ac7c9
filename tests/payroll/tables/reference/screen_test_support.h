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
    kit::processEvents();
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
  static double num(const char* table, const std::string& sql) {
    ResultSet rows = SQLQUERY(table, sql);
    if (rows.empty()) return -1;
    const Value& v = rows.front().get("V");
    return v.isText() ? std::stod(v.text()) : v.number();
  }
};

}  // namespace rd
