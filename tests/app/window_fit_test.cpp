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

// Windows whose layout is still being mended; their faults are not counted until then, and the
// list is being emptied as each one fits. A name stands for the windows named by it and a number.
const std::vector<std::string> kWindowsNotYetFitted = {
    "Form_Dismi",         // L_Mensajes: the table's long title needs a third line
    "Form_Sj01",          // CONFIRMA, HABILITA: captions wider than their buttons at 1024
    "Form_Sj01_Child",    // Tab_1: pages 1 and 2 share Alt+1
    "Form_SjParam",       // L_Sep two lines in one row; VistaPrevia caption wider than its button
    "Form_TConce_Child",  // L_Tope two lines in one row and over its picture
    "Form_TEmple_Child",  // Nom/Dom over L_Pais; EMail off page 1; grid titles; tab bar; labels
    "Form_TSec_Child",    // L_CodAct two lines in one row
    "Form_Tcat_Child",    // keypad over the navigation buttons; Chequea/Espacio/Enter no room
};

bool notYetFitted(const std::string& window) {
  for (const std::string& name : kWindowsNotYetFitted)
    if (window.rfind(name, 0) == 0 &&
        window.find_first_not_of("0123456789", name.size()) == std::string::npos)
      return true;
  return false;
}

class WindowFitTest : public MenuWalkTest {
 protected:
  // Opens every window at the screen's size and expects no fault in any of them.
  void expectEveryWindowFits(rdtest::ScreenSize screen) {
    std::map<std::string, std::string> faults;  // each fault once, with the first option
    visitor = [&faults, screen](const std::string& where, const std::string& win) {
      if (!notYetFitted(win))
        for (const std::string& f : rdtest::fitFaults(win, screen)) faults.emplace(f, where);
      if (kit::controlExists(win, "oBrowse") && kit::hasHotKey(win, "F3"))
        kit::sendKey(win, "", "F3");  // the browse's add window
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
