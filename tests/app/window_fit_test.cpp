// Every window that the menu reaches, and the add window of every browse among them, on the
// screens a clerk has: each text whole, no control under another, none outside its window or
// its tab page.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/menu_walk.h"
#include "support/window_fit.h"

namespace rd {
namespace {

class WindowFitTest : public MenuWalkTest {
 protected:
  // Opens every window at the screen's size and expects no fault in any of them.
  void expectEveryWindowFits(rdtest::ScreenSize screen) {
    std::map<std::string, std::string> faults;  // each fault once, with the first option
    visitor = [&faults, screen](const std::string& where, const std::string& win) {
      for (const std::string& f : rdtest::fitFaults(win, screen)) faults.emplace(f, where);
      if (kit::controlExists(win, "oBrowse") && kit::hasHotKey(win, "F3"))
        kit::sendKey(win, "", "F3");  // the browse's add window
      // The period window's "&4.Importar": the novelties dialog, which no menu option opens.
      if (kit::controlExists(win, "DatosGenerales") && kit::controlExists(win, "Importar"))
        kit::doMethod(win, "Importar", "Click");
    };
    ASSERT_TRUE(walkEveryOption(screen.width, screen.height));
    EXPECT_GT(options, 0);
    std::vector<std::string> lines;
    for (const auto& [fault, where] : faults) lines.push_back(fault + "  [" + where + "]");
    EXPECT_TRUE(lines.empty()) << lines.size() << " faults:" << listed(lines);
  }
};

TEST_F(WindowFitTest, EveryWindowFitsAt1366x768) {
  expectEveryWindowFits({1366, 768});
}

TEST_F(WindowFitTest, EveryWindowFitsAt1024x768) {
  expectEveryWindowFits({1024, 768});
}

}  // namespace
}  // namespace rd
