// On a real display, keys and clicks that the clerk gives a window while long work lets the
// windows paint reach nothing: not while the work passes the events, and not once it has returned
// (what came after its last pass waits in the display's queue until then). What is typed after
// the work is taken as usual.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "e2e/screen_check.h"
#include "kit/grab/screen_view.h"
#include "kit/gui/gui.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace {

constexpr const char* kWin = "oFormTrabajo";

QWidget* widgetOf(const char* control) {
  for (QWidget* w : QApplication::allWidgets())
    if (w->property("kitControl").toString() == control) return w;
  return nullptr;
}

// A click at the middle of the control, through the display server.
std::string clickOn(const char* control) {
  const QWidget* w = widgetOf(control);
  const QPoint at = w->mapToGlobal(w->rect().center());
  return "xdotool mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) +
         " click 1";
}

// Keys and a click through the display server, as the clerk gives them.
void storm() {
  ASSERT_EQ(std::system(
                ("xdotool key --delay 20 F10 Escape F2 a b Return && " + clickOn("Boton")).c_str()),
            0);
}

TEST(DisplayWork, NothingTypedOrClickedWhileWorkRunsReachesAWindow) {
  kit::startGui();
  ASSERT_TRUE(kit::onRealDisplay()) << "typed through a display server: run on scripts/on-display";
  kit::installToolkitDialogs();
  ASSERT_TRUE(kit::defineWindow({.name = kWin, .title = "Trabajo", .width = 420, .height = 160}));
  kit::addControl({.kind = kit::ControlKind::TextBox, .name = "Texto", .rect = {10, 10, 390, 24}});
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Boton",
                   .rect = {10, 50, 120, 30},
                   .caption = "Boton"});
  kit::endDefine();
  std::map<std::string, int> ran;
  for (const char* key : {"F10", "Esc", "F2"})
    kit::addHotKey(kWin, key, [&ran, key] { ++ran[key]; });
  kit::bind(kWin, "Boton", kit::EventKind::Click, [&ran](kit::Event&) { ++ran["Boton"]; });

  std::map<std::string, int> during;
  std::string textDuring;
  kit::post([&] {
    rdtest::expectOnScreen(kWin);
    kit::setFocus(kWin, "Texto");
    // The work: passes with the clerk's keys and click coming between them, then a stretch without
    // a pass while more come, and its return to the window's loop.
    for (int pass = 0; pass < 20; ++pass) {
      if (pass == 5) storm();
      kit::ui().processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    storm();
    // Long enough for the display's events to be in the program's queue when the work returns.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    // Once the loop has waited, the clerk types again.
    kit::post(
        [&] {
          during = ran;
          textDuring = kit::getValue(kWin, "Texto").text();
          rdtest::keyOnScreen("F2");
          rdtest::typeOnScreen("ok");
          rdtest::expectSoon([&] { return ran["F2"] == 1; }, "F2 typed after the work");
          rdtest::expectBoxText(kWin, "Texto", "ok");
          kit::release(kWin);
        },
        300);
  });
  kit::activate(kWin, true);
  EXPECT_TRUE(during.empty() || (during.size() == 1 && during.begin()->second == 0))
      << during.begin()->first << " ran";
  EXPECT_EQ(textDuring, "");
  EXPECT_EQ(ran["F10"] + ran["Esc"] + ran["Boton"], 0);
}

}  // namespace
}  // namespace rd
