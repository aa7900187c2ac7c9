// Every control of the main window that runs something, taken as the user takes it on the shown
// window: the two grids, the button under them, the toolbar and its drop-down, the hot keys and
// the close box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "forms/menu/menu.h"
#include "kit/gui/gui.h"
#include "kit/shell/shell.h"
#include "kit/ui/scripted_ui.h"
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/menu_table.h"
#include "support/control_table.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

// Builds the main window on a temporary data root with a company open, and replaces the opener,
// the exit dialog and five menu options with recorders that append to opened. TearDown removes
// each hook and resets oApp, so no later test sees them.
class MainWindowControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::startGui();
    AppGral& app = oApp();
    app.lSonidos = false;
    app.lCalculadora = true;
    app.PathRaiz = root.str();
    app.Path = root.str() + "20-12345678-6/";  // a company is open: its options run
    app.cCarpetaAyuda.clear();
    app.cArchHelp = "Manual.html";
    app.cArchHelpComun = "Utilidades.html";
    rdtest::writeFile(root / app.cArchHelp, "<html></html>");
    rdtest::writeFile(root / app.cArchHelpComun, "<html></html>");
    // Every document or address the window would open is recorded instead of launched; returning
    // true reports the open as done.
    kit::setOpener([this](const std::string& target) {
      opened.push_back(target);
      return true;
    });
    setFirstShowHook([] {});
    // The exit dialog records salida and returns false, which the close box case depends on to
    // find the window still existing.
    setExitDialogHook([this] {
      opened.push_back("salida");
      return false;
    });
    buildMainWindow(menuGroups());
    // The toolbar buttons and the first Frecuentes option reach these ids; recording the id lets
    // ran tell which of them ran.
    for (const char* id : {"Sj01", "TSql", "TReporter", "SelEmp", "Acceso"}) {
      registerMenuOption(id, [this, id](const std::string&) { opened.push_back(id); });
    }
  }
  void TearDown() override {
    for (const char* id : {"Sj01", "TSql", "TReporter", "SelEmp", "Acceso"})
      registerMenuOption(id, nullptr);
    setExitDialogHook(nullptr);
    kit::setOpener(nullptr);
    for (const std::string& w : kit::windowNames()) kit::release(w);
    oApp() = AppGral();
  }

  // Grid rows start at 1, so group index i is row i+1; 0 means no group has that caption.
  int groupRow(const std::string& caption) const {
    const auto& groups = mainMenuGroups();
    for (size_t i = 0; i < groups.size(); ++i)
      if (groups[i].caption == caption) return static_cast<int>(i) + 1;
    return 0;
  }
  // The first option of "Frecuentes", "Liquidaciones", chosen.
  void chooseFirstOption() {
    kit::setValue(kMainWindow, "Grid_0", groupRow("Frecuentes"));
    kit::setValue(kMainWindow, "Grid_1", 1);
  }
  // True only when exactly one thing ran and it was what; no launch, or a second one, makes it
  // false.
  bool ran(const std::string& what) const { return opened == std::vector<std::string>{what}; }

  rdtest::TempDir root;
  kit::ScriptedUi scripted;
  std::vector<std::string> opened;
};

// Each case acts on the shown window and checks one result. runControlCases clears opened and the
// scripted messages between cases, so each check sees only its own action.
TEST_F(MainWindowControlsTest, EachControlRunsWhatItSays) {
  const std::string w = kMainWindow;
  const std::string manual = root.str() + "Manual.html";
  const std::string utilidades = root.str() + "Utilidades.html";
  const std::vector<rdtest::ControlCase> cases = {
      {"Grid_0 (choosing a group)", [&] { kit::setValue(w, "Grid_0", groupRow("Reportes")); },
       [&] {
         return kit::getProperty(w, "Grid_1", "ColumnTitle", 1).text() ==
                "Opciones del Menú: Reportes";
       }},
      {"Grid_1 (Enter)",
       [&] {
         chooseFirstOption();
         kit::sendKey(w, "Grid_1", "Enter");
       },
       [&] { return ran("Sj01"); }},
      {"Grid_1 (double click)",
       [&] {
         chooseFirstOption();
         kit::doMethod(w, "Grid_1", "DoubleClick");
       },
       [&] { return ran("Sj01"); }},
      {"Confirma (click)",
       [&] {
         chooseFirstOption();
         kit::doMethod(w, "Confirma", "Click");
       },
       [&] { return ran("Sj01"); }},
      {"ToolBar Salir (click)", [&] { kit::doMethod(w, "Salir", "Click"); },
       [&] { return ran("salida"); }},
      {"ToolBar SelCont (click)", [&] { kit::doMethod(w, "SelCont", "Click"); },
       [&] { return ran("SelEmp"); }},
      {"ToolBar Usuario (click)", [&] { kit::doMethod(w, "Usuario", "Click"); },
       [&] { return ran("Acceso"); }},
      {"ToolBar oBut2 - Manual del Aplicativo", [&] { kit::doMethod(w, "oBut2", "Click", {1}); },
       [&] { return ran(manual); }},
      {"ToolBar oBut2 - Utilidades", [&] { kit::doMethod(w, "oBut2", "Click", {2}); },
       [&] { return ran(utilidades); }},
      {"ToolBar ConsultaSQL (click)", [&] { kit::doMethod(w, "ConsultaSQL", "Click"); },
       [&] { return ran("TSql"); }},
      {"ToolBar Reporteador (click)", [&] { kit::doMethod(w, "Reporteador", "Click"); },
       [&] { return ran("TReporter"); }},
      {"Esc", [&] { kit::sendKey(w, "Grid_1", "Esc"); }, [&] { return ran("salida"); }},
      {"close box", [&] { kit::requestClose(w); },
       [&] { return ran("salida") && kit::windowExists(w); }},
      {"Ctrl+F1",
       [&] {
         // opensWindow reports whether the calculator form appeared; only then is calculadora
         // recorded, so the case fails when Ctrl+F1 opens nothing.
         if (rdtest::opensWindow("FrmCalculadora", [&] { kit::sendKey(w, "Grid_1", "Ctrl+F1"); }))
           opened.push_back("calculadora");
       },
       [&] { return ran("calculadora"); }},
      {"Left", [&] { kit::sendKey(w, "Grid_1", "Left"); },
       [&] { return kit::focusedControl() == "Grid_0"; }},
      {"Right", [&] { kit::sendKey(w, "Grid_0", "Right"); },
       [&] { return kit::focusedControl() == "Grid_1"; }},
  };
  // The cases run from a posted task once the window's loop takes input; releasing the window at
  // the end lets activate return.
  kit::post([&] {
    kit::processEventsTakingInput();
    rdtest::runControlCases(cases, [&] {
      opened.clear();
      scripted.messages.clear();
    });
    kit::release(w);
  });
  kit::activate(w, true);
}

// The window is rebuilt after lCalculadora is turned off, and Ctrl+F1 must then open no calculator
// form.
TEST_F(MainWindowControlsTest, CtrlF1WithTheCalculatorOffOpensNone) {
  oApp().lCalculadora = false;
  kit::release(kMainWindow);
  buildMainWindow(menuGroups());
  EXPECT_FALSE(rdtest::opensWindow("FrmCalculadora",
                                   [] { kit::sendKey(kMainWindow, "Grid_1", "Ctrl+F1"); }));
}

// The video entries of "Tutoriales" open the addresses an installation sets in the data root's
// settings, [Videos], under the entry's caption; an entry without one says so.
TEST_F(MainWindowControlsTest, VideoEntriesOpenTheAddressesOfTheDataRootsSettings) {
  // The [Videos] key is the entry's caption. run picks the Tutoriales entry whose caption contains
  // the text and presses Enter on it.
  rdtest::writeFile(root / "Parametros.Ini",
                    "[Videos]\r\nAguinaldo = https://videos.example/aguinaldo\r\n");
  const auto& groups = mainMenuGroups();
  auto run = [&](const std::string& caption) {
    for (size_t g = 0; g < groups.size(); ++g) {
      if (groups[g].caption != "Tutoriales") continue;
      for (size_t i = 0; i < groups[g].items.size(); ++i) {
        // Matching is by substring, so a partial caption selects the first entry that contains it.
        if (groups[g].items[i].caption.find(caption) == std::string::npos) continue;
        kit::setValue(kMainWindow, "Grid_0", static_cast<int>(g) + 1);
        kit::setValue(kMainWindow, "Grid_1", static_cast<int>(i) + 1);
        kit::sendKey(kMainWindow, "Grid_1", "Enter");
        return;
      }
    }
    // Reached only when no Tutoriales entry contains the caption.
    ADD_FAILURE() << "no entry " << caption;
  };
  run("Aguinaldo");
  EXPECT_EQ(opened, std::vector<std::string>{"https://videos.example/aguinaldo"});
  EXPECT_TRUE(scripted.messages.empty());
  opened.clear();
  // Redondeo has no key in [Videos], so nothing opens and exactly one message says the entry has
  // no web address.
  run("Redondeo");
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_NE(scripted.messages[0].text.find("no tiene una dirección web"), std::string::npos);
}

}  // namespace
}  // namespace rd
